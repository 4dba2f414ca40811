// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash.h"

#include "Pictures.h"
#include "views/DialogTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPalette>

splash::splash(AppState& state, QWidget* parent) : tk::Form(parent)
{
    Q_UNUSED(state);
    // Above the main window, which opens after it, until it closes (openbox
    // would stack the newer window on top).
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // It has no title to show; a reader names it after the program.
    setAccessibleName(ProgramNameText());
    const QPixmap picture = SplashPicture();

    QPalette background = palette();
    background.setBrush(QPalette::Window, picture);
    setPalette(background);
    setAutoFillBackground(true);

    Picture1 = new QLabel(this);
    Picture1->setPixmap(picture);
    Picture1->setAccessibleName(SplashPictureName());
    Picture1->setGeometry(0, 0, picture.width(), picture.height());

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &splash::Timer1_Timer);
}

void splash::OnLoad()
{
    setFixedSize(Picture1->size());
    CentreOnScreen();
    Timer1->start();
    QCoreApplication::instance()->installEventFilter(this);
}

bool splash::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->windowModality() != Qt::NonModal && isVisible()) {
            QCoreApplication::instance()->removeEventFilter(this);
            close();
        }
    }
    return false;
}

void splash::Timer1_Timer()
{
    QCoreApplication::instance()->removeEventFilter(this);
    close();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash.h"

#include "Pictures.h"
#include "views/DialogTexts.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWindow>

// Shows a frameless picture at start-up and closes it after a set time, or sooner if a modal
// window appears. ShowOnceExposed waits for the given window's first exposure, then
// ShowUnlessModal queues the loading and showing. OnLoad starts the timer and begins watching the
// whole application, so one eventFilter serves both the wait and the early close.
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
    // Started here and not in the constructor, so the wait for the other window does not use up
    // the picture's five seconds.
    Timer1->start();
    QCoreApplication::instance()->installEventFilter(this);
}

void splash::ShowOnceExposed(QWidget& window)
{
    awaited_ = window.windowHandle();
    if (awaited_ && awaited_->isExposed())
        ShowUnlessModal();
    else if (awaited_)
        awaited_->installEventFilter(this);
}

void splash::ShowUnlessModal()
{
    // After the window's first paint, which its exposure brings.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked when the queued call runs, not when it was queued, so a dialog opened in
            // between still keeps the picture away.
            if (QApplication::activeModalWidget())
                return;
            Load();
            show();
        },
        Qt::QueuedConnection);
}

bool splash::eventFilter(QObject* watched, QEvent* event)
{
    // Qt also sends Expose when a window stops being exposed, hence the isExposed() test. The
    // filter goes at once, so later exposures do not bring the picture back.
    if (watched == awaited_ && event->type() == QEvent::Expose && awaited_->isExposed()) {
        awaited_->removeEventFilter(this);
        awaited_.clear();
        ShowUnlessModal();
        return false;
    }
    // An application filter sees events of objects that are not widgets too, so the type is tested
    // before the cast.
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

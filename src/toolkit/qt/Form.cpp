// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form.h"

#include "Accessibility.h"
#include "toolkit/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace tk {

Form::Form(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    InstallAccessibility(this);
}

void Form::SetFixedSizeTwips(int width, int height)
{
    setFixedSize(ToPixels(width), ToPixels(height));
}

void Form::SetMainWindow()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void Form::CentreOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size().expandedTo(this->size());
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + (area.height() - size.height()) / 2);
}

void Form::Place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

void Form::Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    OnLoad();
    emit Loaded();
}

int Form::ShowModal(Form& dialog)
{
    dialog.Load();
    const int result = dialog.exec();
    if (isVisible())
        Activate();
    return result;
}

void Form::Activate()
{
    OnActivate();
    emit Activated();
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || shownOnce_)
        return;
    shownOnce_ = true;
    Load();
    // After the window is on the screen, as the first activation comes.
    QMetaObject::invokeMethod(
        this, [this] { Activate(); }, Qt::QueuedConnection);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tk

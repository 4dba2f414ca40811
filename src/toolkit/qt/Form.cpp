// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form.h"

#include "Accessibility.h"
#include "FocusMark.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace tk {

namespace {

class DesktopFont : public QObject
{
public:
    explicit DesktopFont(QWidget* widget) : QObject(widget), widget_(widget)
    {
        widget->setFont(QApplication::font());
        // Qt tells the windows of a new application font, not the widgets in them.
        widget->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationFontChange)
            widget_->setFont(QApplication::font());
        return false;
    }

private:
    QWidget* widget_;
};

} // namespace

void KeepDesktopFont(QWidget* widget)
{
    new DesktopFont(widget);
}

Form::Form(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    InstallAccessibility(this);
    MarkFocus(this);
    // The controls are placed in twips for this font: a larger desktop font
    // would cut their texts. Larger text comes through the desktop's scale.
    setFont(NamedFont(MsPGothic(), 9));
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
    // Every list and grid of the window shows where the keyboard is.
    const auto views = findChildren<QAbstractItemView*>();
    for (QAbstractItemView* view : views)
        if (view->focusPolicy() != Qt::NoFocus && view->window() == this)
            MarkFocus(view);
    OnLoad();
    // After OnLoad, which checks a window's stored choices.
    EnterRadioGroupsAtChoice(this);
    emit Loaded();
}

int Form::ShowModal(Form& dialog)
{
    dialog.Load();
    const int result = dialog.exec();
    if (isVisible()) {
        // Some window managers (openbox) leave no window focused when a dialog
        // and its warning close one after the other: take the focus back.
        raise();
        activateWindow();
        Activate();
    }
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

void Form::SetCancelButton(QAbstractButton* button)
{
    cancelButton_ = button;
}

void Form::SetDefaultButton(QPushButton* button)
{
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = button;
    // Drawn as the default button, so the user sees what Enter presses.
    if (button)
        button->setDefault(true);
}

namespace {
bool ClickIfUsable(QAbstractButton* button)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}
} // namespace

void Form::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Never QDialog's reject(): that would skip the button's warning.
        if (plain && ClickIfUsable(cancelButton_))
            event->accept();
        else
            event->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!plain)
            break;
        // A push button that leaves Enter to its window (not auto-default) gets it here.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if ((focused && focused->window() == this && ClickIfUsable(focused)) ||
            ClickIfUsable(defaultButton_)) {
            event->accept();
            return;
        }
        break;
    }
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tk

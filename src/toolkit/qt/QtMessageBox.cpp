// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMessageBox.h"

#include "Accessibility.h"
#include "FocusMark.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

namespace tk {

QString DisplayText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace {
// The box comes up over the window the user works in (the open dialog, else the
// active window, else the main window) and is transient for it.
QWidget* Owner()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->isVisible() && w->windowType() == Qt::Window)
            return w;
    return nullptr;
}
} // namespace

MsgAnswer QtMessageBox::Show(const QString& text, MsgStyle style)
{
    QWidget* owner = Owner();
    // The box's window gets the keyboard back, whatever the window manager does;
    // once its caller is done with the answer, since the answer may close that
    // window (an activation asked for a window that then goes leaves xfwm4
    // with no active window at all).
    const auto giveFocusBack = qScopeGuard([owner = QPointer<QWidget>(owner)] {
        if (!owner)
            return;
        QTimer::singleShot(0, owner, [owner] {
            if (owner && owner->isVisible()) {
                owner->raise();
                owner->activateWindow();
            }
        });
    });
    QMessageBox box(owner);
    // A box can come before any window, at start-up.
    MarkFocus(&box);
    box.setWindowTitle(AppTitle());
    box.setText(DisplayText(text));
    box.setTextFormat(Qt::PlainText);
    switch (style) {
    case MsgStyle::Ok:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgStyle::OkExclamation:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgStyle::OkCancelQuestion:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgStyle::RetryCancelExclamation:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    }
    NameMessageIcon(box);
    switch (box.exec()) {
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    default:
        // Closed from the title bar: the box's escape button.
        return style == MsgStyle::Ok || style == MsgStyle::OkExclamation ? MsgAnswer::Ok
                                                                         : MsgAnswer::Cancel;
    }
}

} // namespace tk

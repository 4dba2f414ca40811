// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

// Runs action on the modal dialog of type Dialog that the next click opens, and
// sets ran once it has: queue it before the click, then check ran.
// The dialog never outlives the action: a failed check returns from the action
// with the dialog still open, and its modal loop would hold the test until
// CTest's timeout. Any other modal window found instead is closed as well, so
// the click returns and the test fails on ran.
template <typename Dialog, typename Action>
void OnNextDialog(bool& ran, Action action)
{
    QTimer::singleShot(0, [&ran, action] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* d = qobject_cast<Dialog*>(modal);
        if (!d) {
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            else if (modal)
                modal->close();
            return;
        }
        const QPointer<Dialog> open(d);
        action(*d);
        ran = true;
        if (open && open->isVisible())
            open->reject();
    });
}

// The label shows its whole text: laid out as QLabel lays it out (its alignment,
// its word wrap, the indent that a framed label keeps on its aligned side), the
// text stays inside the label's contents.
inline bool ShowsWhole(const QLabel* label)
{
    QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->frameWidth() > 0 && label->indent() < 0) {
        const int indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        if (label->alignment() & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (label->alignment() & Qt::AlignRight)
            room.setRight(room.right() - indent);
    }
    const int flags =
        static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return room.contains(label->fontMetrics().boundingRect(room, flags, label->text()));
}

// Appends line to the file from another process, as the terminal program
// appends to its history.
inline void AppendFromAnotherProcess(const QString& path, const QByteArray& line)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"),
             {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" >> \"$2\""),
              QStringLiteral("sh"), QString::fromLatin1(line), path});
    QVERIFY(sh.waitForFinished(10000));
    QCOMPARE(sh.exitCode(), 0);
}

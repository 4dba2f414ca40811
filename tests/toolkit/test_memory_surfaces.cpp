// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/MemorySurfaces.h"
#include "toolkit/Twips.h"

#include <QTest>

// Checks a grid and a message box that work in memory, without a window, and the conversion
// between twips and pixels.
class TestMemorySurfaces : public QObject
{
    Q_OBJECT
private slots:
    void gridKeepsCellsInsideWhenResized()
    {
        tk::MemoryGrid g;
        g.SetCols(4);
        g.SetRows(10);
        g.SetCell(9, 3, QStringLiteral("x"));
        g.SetCell(1, 1, QStringLiteral("y"));
        // Shrinking drops row 9. A read outside the grid then gives an empty string, and the later
        // write outside must not make it grow.
        g.SetRows(5);
        QCOMPARE(g.CellText(1, 1), QStringLiteral("y"));
        QCOMPARE(g.CellText(9, 3), QString());
        g.SetCell(20, 20, QStringLiteral("outside")); // ignored, no crash
        QCOMPARE(g.Rows_().size(), 5);
    }

    void messageBoxAnswersFromQueue()
    {
        tk::MemoryMessageBox m;
        m.Queue(tk::MsgAnswer::Cancel);
        QCOMPARE(m.Show(QStringLiteral("a"), tk::MsgStyle::OkCancelQuestion),
                 tk::MsgAnswer::Cancel);
        QCOMPARE(m.Unexpected(), 0);
        // The first Show used up the queue, so this one counts as unexpected, yet it still returns
        // an answer and records its text.
        QCOMPARE(m.Show(QStringLiteral("b"), tk::MsgStyle::RetryCancelExclamation),
                 tk::MsgAnswer::Cancel);
        QCOMPARE(m.Unexpected(), 1);
        QCOMPARE(m.Texts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    // A pixel is 15 twips: 6540 / 15 = 436.
    void twips()
    {
        QCOMPARE(tk::ToPixels(6540), 436);
        QCOMPARE(tk::ToPixels(15), 1);
        QCOMPARE(tk::ToPixels(-15), -1);
        QCOMPARE(tk::ToTwips(2), 30);
    }
};

QTEST_GUILESS_MAIN(TestMemorySurfaces)
#include "test_memory_surfaces.moc"

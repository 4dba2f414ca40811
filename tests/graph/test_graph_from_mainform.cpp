// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "core/Settings.h"
#include "graph/gf3d.h"
#include "graph/ryoukin.h"
#include "graph/sim1.h"
#include "mainwin/mainform.h"
#include "toolkit/paint/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// The host table entry and the history line both use this text, blank-padded to 20 characters, so
// the summary can match the call to its class.
const QString Road12 = QStringLiteral("NIFTY ROAD12        ");

// A main window over May 1996 with 7384 s of ROAD 1,2 on the 13th, shown.
struct Main
{
    Main()
    {
        // The day, the tariff and its setting are in place before the form is built. The call runs
        // from 20:00:00 to 22:03:04, which is 2 × 3600 + 3 × 60 + 4 = 7384 s.
        AppState& s = *env.state;
        s.FixedToday = QDate(1996, 5, 10);
        s.TariffSystem = 1;
        SaveSetting(s, QStringLiteral("kakin"), QStringLiteral("1"));
        form = std::make_unique<mainform>(s);
        form->Load();
        s.HostTable[s.HostTable.Add(Road12)].Class = 1;
        s.History.LineStore[0] =
            HistoryLine(Road12, QStringLiteral("1996/05/13"), QStringLiteral("20:00:00"),
                        QStringLiteral("22:03:04"));
        s.History.LineCount = 1;
        // The spy is made before show() so that an early activation is not missed. The tests start
        // after it, when the month is summarised.
        QSignalSpy activated(form.get(), &tk::Form::Activated);
        form->show();
        activated.wait();
    }
    // Declared before the form, which is built on its state, so that the form is destroyed first.
    TestEnv env;
    std::unique_ptr<mainform> form;
};

} // namespace

class TestGraphFromMainform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void graphButtonShowsTheSummarisedMonth()
    {
        Main m;
        QCOMPARE(m.env.state->RefreshFlag, qint16(0));
        bool ran = false;
        QString maximum;
        // The handler is set up before the click that opens the dialog, and it closes the dialog
        // itself. The text is copied out for comparison afterwards.
        OnNextDialog<gf3d>(ran, [&maximum](gf3d& d) {
            maximum = d.Label3->text();
            d.Command2->click();
        });
        m.form->Command2->click();
        QTRY_VERIFY(ran);
        QCOMPARE(maximum, QStringLiteral("2時間3分4秒"));
    }

    void comparisonMenuShowsTheSummarisedMonth()
    {
        Main m;
        bool ran = false;
        QString charge, time;
        OnNextDialog<sim1>(ran, [&](sim1& d) {
            charge = d.Control(QStringLiteral("Label4"))->text();
            time = d.Control(QStringLiteral("Label10(1)"))->text();
            d.Command1->click();
        });
        m.form->bhikaku->trigger();
        QTRY_VERIFY(ran);
        // 7384 s at 10 yen a minute come to 1230.67 yen, shown as 1,231. Minutes and seconds have
        // two digits here, unlike the graph's maximum.
        QCOMPARE(charge, QStringLiteral("1,231円"));
        QCOMPARE(time, QStringLiteral("2時間03分04秒"));
    }

    void tariffMenuChangesTheSystemAndTheSummaryFollows()
    {
        Main m;
        bool ran = false;
        bool normalSelected = false;
        // Option2 stands for the stored system 1, and choosing Option3 stores 2.
        OnNextDialog<ryoukin>(ran, [&normalSelected](ryoukin& d) {
            normalSelected = d.Option2->isChecked();
            d.Option3->click();
            d.Command2->click();
        });
        m.form->bryoukin->trigger();
        QTRY_VERIFY(ran);
        QVERIFY(normalSelected);
        QCOMPARE(ReadSetting(*m.env.state, QStringLiteral("kakin"), QString()),
                 QStringLiteral("2"));
        // The activation after the dialog rebuilt the month under the new system.
        QCOMPARE(m.env.state->RefreshFlag, qint16(0));
        QCOMPARE(m.env.state->TariffSystem, qint16(2));
        // One class has time, so row 0 is its row and row 1 the fee's.
        QCOMPARE(m.form->Grid1->CellText(1, 2), QStringLiteral("1,800"));
        QCOMPARE(m.env.msg.Unexpected(), 0);
    }
};

QTEST_MAIN(TestGraphFromMainform)
#include "test_graph_from_mainform.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The month against its budget: the marks passed and the alert's line, the
// budget as typed, the record of what was said, and the watch that says each
// mark once per month and budget, through a notifier or on the status line.
#include "TestSupport.h"
#include "core/Settings.h"
#include "views/BudgetWatch.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// May 1996 under the normal tariff: 3,000 s of class 4 (1,000 yen) and the
// 200 yen fee so far; on the 10th it heads for 9,300 s, 3,300 yen.
std::unique_ptr<TalliedMonth> May(Currency phone = {})
{
    auto m = MakeMonth();
    m->Key = MonthKey::Of(1996, 5);
    m->StoredTariff = m->TariffSystem = 1;
    m->ClassTime[4] = m->TotalSeconds = Currency::FromWhole(3000);
    m->ClassPresent[4] = 1;
    m->Connections[4] = m->TotalConnections = 2;
    m->ClassCharge[4] = Currency::FromWhole(1000);
    m->Fee = 200;
    m->TotalCharge = Currency::FromWhole(1200);
    m->NoData = false;
    m->PhoneTotal = phone;
    return m;
}

const QDate May10(1996, 5, 10);
const QDate June10(1996, 6, 10);

} // namespace

class TestBudget : public QObject
{
    Q_OBJECT
private slots:
    void marksAndTheAlertLine_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("worst");
        QTest::addColumn<QString>("line");
        const int none = int(BudgetMark::None), reached = int(BudgetMark::Reached80),
                  estimate = int(BudgetMark::EstimatePasses), bill = int(BudgetMark::BillPasses);
        // clang-format off
        QTest::newRow("within")                  << qint64(5000) << May10 << none     << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 5,000 yen: within the budget"_s;
        QTest::newRow("the estimate passes")     << qint64(3000) << May10 << estimate << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 3,000 yen: the estimate passes the budget"_s;
        QTest::newRow("an estimate at the budget") << qint64(3300) << May10 << none   << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 3,300 yen: within the budget"_s;
        QTest::newRow("the bill passes")         << qint64(1199) << May10 << bill     << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 1,199 yen: the bill so far passes the budget"_s;
        // An ended month's estimate is its bill: 1,200 is 80 % of 1,500.
        QTest::newRow("80 % reached, ended")     << qint64(1500) << June10 << reached << u"1996-05: 1,200 yen so far, 1,200 yen estimated, budget 1,500 yen: the bill so far has reached 80 % of the budget"_s;
        QTest::newRow("a yen short of 80 %")     << qint64(1501) << June10 << none    << u"1996-05: 1,200 yen so far, 1,200 yen estimated, budget 1,501 yen: within the budget"_s;
        QTest::newRow("the bill at the budget")  << qint64(1200) << June10 << reached << u"1996-05: 1,200 yen so far, 1,200 yen estimated, budget 1,200 yen: the bill so far has reached 80 % of the budget"_s;
        QTest::newRow("a month not begun")       << qint64(3000) << QDate(1996, 4, 1) << none << u"1996-05: 1,200 yen so far, no estimate (the month has not begun), budget 3,000 yen: within the budget"_s;
        // clang-format on
    }
    void marksAndTheAlertLine()
    {
        QFETCH(qint64, budget);
        QFETCH(QDate, today);
        QFETCH(int, worst);
        QFETCH(QString, line);
        const BudgetStanding s = StandingOf(*May(), today, budget);
        QCOMPARE(int(s.Worst()), worst);
        QCOMPARE(AlertLine(s), line);
    }

    void noBudgetPassesNothing()
    {
        const BudgetStanding s = StandingOf(*May(), May10, 0);
        QCOMPARE(s.Worst(), BudgetMark::None);
        QCOMPARE(BudgetStatusText(s),
                 u"1996年05月　これまで 1,200円　月末見込み 3,300円　予算 なし"_s);
    }

    // The whole bill: the telephone charges count, and grow with the rest.
    void telephoneChargesCount()
    {
        const BudgetStanding s = StandingOf(*May(Currency::FromWhole(500)), May10, 1600);
        QVERIFY(s.BillPasses);
        QCOMPARE(s.Estimate->Total.ToDouble(), 3300.0 + 1550.0);
        QCOMPARE(BudgetNoticeBody(s),
                 u"1996年05月：これまで 1,700円、月末見込み 4,850円、予算 1,600円"_s);
    }

    void budgetAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("yen"); // -1: refused
        // clang-format off
        QTest::newRow("digits")          << u"3000"_s << qint64(3000);
        QTest::newRow("grouped")         << u"3,000"_s << qint64(3000);
        QTest::newRow("full-width")      << u"３，０００"_s << qint64(3000);
        QTest::newRow("with 円, blanks") << u" 3000 円 "_s << qint64(3000);
        QTest::newRow("blank: none")     << u""_s << qint64(0);
        QTest::newRow("0: none")         << u"0"_s << qint64(0);
        QTest::newRow("the largest")     << u"999,999,999"_s << qint64(999999999);
        QTest::newRow("too large")       << u"1000000000"_s << qint64(-1);
        QTest::newRow("far too large")   << u"99999999999999999999999"_s << qint64(-1);
        QTest::newRow("negative")        << u"-5"_s << qint64(-1);
        QTest::newRow("a fraction")      << u"3000.5"_s << qint64(-1);
        QTest::newRow("words")           << u"三千"_s << qint64(-1);
        QTest::newRow("letters")         << u"abc"_s << qint64(-1);
        // clang-format on
    }
    void budgetAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(qint64, yen);
        const std::optional<qint64> parsed = ParseBudgetInput(text);
        QCOMPARE(parsed.has_value(), yen >= 0);
        if (parsed)
            QCOMPARE(*parsed, yen);
    }

    void budgetSettingReadsWhatItCan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("yen");
        QTest::newRow("yen") << u"3000"_s << qint64(3000);
        QTest::newRow("edited, grouped") << u"3,000"_s << qint64(3000);
        QTest::newRow("damaged") << u"3000x"_s << qint64(0);
        QTest::newRow("negative") << u"-3000"_s << qint64(0);
        QTest::newRow("too large") << u"12345678901234"_s << qint64(0);
    }
    void budgetSettingReadsWhatItCan()
    {
        QFETCH(QString, text);
        QFETCH(qint64, yen);
        TestEnv env;
        QCOMPARE(ReadBudgetSetting(*env.state), qint64(0));
        QVERIFY(SaveSetting(*env.state, u"budget"_s, text));
        QCOMPARE(ReadBudgetSetting(*env.state), yen);
    }

    void recordOfWhatWasSaid()
    {
        const MonthKey may = MonthKey::Of(1996, 5);
        const QList<BudgetMark> marks{BudgetMark::EstimatePasses, BudgetMark::Reached80};
        const QString record = SaidRecord(may, 3000, marks);
        QCOMPARE(record, u"1996-05/3000:80,estimate"_s);
        QCOMPARE(SaidMarks(record, may, 3000),
                 (QList<BudgetMark>{BudgetMark::Reached80, BudgetMark::EstimatePasses}));
        // Another month or another budget: nothing said yet.
        QVERIFY(SaidMarks(record, MonthKey::Of(1996, 6), 3000).isEmpty());
        QVERIFY(SaidMarks(record, may, 4000).isEmpty());
        QVERIFY(SaidMarks(u"garbage"_s, may, 3000).isEmpty());
        QVERIFY(SaidMarks(u"1996-05/3000"_s, may, 3000).isEmpty());
    }

    // Said once; not again on the next update, nor after a restart (a new
    // watch over the same settings); the next mark is said in its turn.
    void eachMarkIsSaidOnce()
    {
        TestEnv env;
        AppState& s = *env.state;
        s.FixedToday = May10;
        QVERIFY(SaveBudgetSetting(s, 3000));
        tk::MemoryNotifier notices;
        auto month = May();
        {
            BudgetWatch watch(s, notices);
            watch.Update(*month);
            QCOMPARE(notices.Sent().size(), 1);
            QCOMPARE(notices.Sent()[0].Summary, u"月末見込みが予算を超えます"_s);
            QCOMPARE(notices.Sent()[0].Body,
                     u"1996年05月：これまで 1,200円、月末見込み 3,300円、予算 3,000円"_s);
            QCOMPARE(watch.StatusText(),
                     u"1996年05月　これまで 1,200円　月末見込み 3,300円　予算 3,000円"_s);
            watch.Update(*month);
            QCOMPARE(notices.Sent().size(), 1);
        }
        QCOMPARE(ReadBudgetAlertSetting(s), u"1996-05/3000:estimate"_s);
        BudgetWatch restarted(s, notices);
        restarted.Update(*month);
        QCOMPARE(notices.Sent().size(), 1);
        // 2,500 yen so far: 80 % of the budget, said once.
        month->ClassCharge[4] = Currency::FromWhole(2300);
        month->TotalCharge = Currency::FromWhole(2500);
        restarted.Update(*month);
        restarted.Update(*month);
        QCOMPARE(notices.Sent().size(), 2);
        QCOMPARE(notices.Sent()[1].Summary, u"料金が予算の80%に達しました"_s);
    }

    // Marks passed together: one notice, of the highest; all count as said.
    void marksPassedTogetherMakeOneNotice()
    {
        TestEnv env;
        AppState& s = *env.state;
        s.FixedToday = May10;
        QVERIFY(SaveBudgetSetting(s, 1000));
        tk::MemoryNotifier notices;
        BudgetWatch watch(s, notices);
        watch.Update(*May());
        QCOMPARE(notices.Sent().size(), 1);
        QCOMPARE(notices.Sent()[0].Summary, u"料金が予算を超えました"_s);
        QCOMPARE(ReadBudgetAlertSetting(s), u"1996-05/1000:80,estimate,bill"_s);
        // A new budget is held anew.
        QVERIFY(SaveBudgetSetting(s, 2000));
        watch.Update(*May());
        QCOMPARE(notices.Sent().size(), 2);
        QCOMPARE(notices.Sent()[1].Summary, u"月末見込みが予算を超えます"_s);
    }

    // Where no service takes the notice, the status line says it, marked, for
    // that month and budget; the record keeps it said all the same.
    void unansweredNoticeIsMarkedOnTheStatusLine()
    {
        TestEnv env;
        AppState& s = *env.state;
        s.FixedToday = May10;
        QVERIFY(SaveBudgetSetting(s, 3000));
        tk::MemoryNotifier notices;
        notices.SetServiceAnswers(false);
        BudgetWatch watch(s, notices);
        int changed = 0;
        watch.OnChanged([&changed] { ++changed; });
        watch.Update(*May());
        QCOMPARE(changed, 1);
        QCOMPARE(watch.StatusText(),
                 u"1996年05月　これまで 1,200円　月末見込み 3,300円　予算 3,000円\n"
                 u"※月末見込みが予算を超えます"_s);
        watch.Update(*May());
        QCOMPARE(notices.Sent().size(), 1);
        QVERIFY(watch.StatusText().endsWith(u"※月末見込みが予算を超えます"_s));
        // Another month shown: its own line, without the mark.
        auto june = May();
        june->Key = MonthKey::Of(1996, 6);
        watch.Update(*june);
        QVERIFY(!watch.StatusText().contains(u'※'));
    }

    // Only the month that holds today is heading anywhere: a month that has
    // ended or not begun, or a tally that stopped half-way, says nothing.
    void onlyTheRunningMonthAlerts_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("abandoned");
        QTest::newRow("ended") << June10 << false;
        QTest::newRow("not begun") << QDate(1996, 4, 30) << false;
        QTest::newRow("stopped half-way") << May10 << true;
    }
    void onlyTheRunningMonthAlerts()
    {
        QFETCH(QDate, today);
        QFETCH(bool, abandoned);
        TestEnv env;
        AppState& s = *env.state;
        s.FixedToday = today;
        QVERIFY(SaveBudgetSetting(s, 1000));
        tk::MemoryNotifier notices;
        BudgetWatch watch(s, notices);
        auto month = May();
        month->Abandoned = abandoned;
        watch.Update(*month);
        QVERIFY(notices.Sent().isEmpty());
        QVERIFY(ReadBudgetAlertSetting(s).isEmpty());
    }

    // The whole bill's window: the estimate and how it was made.
    void estimateNote_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("note");
        QTest::newRow("running") << May10 << u"月末見込み 3,300円（10日までの利用の 31/10 倍）"_s;
        QTest::newRow("last day") << QDate(1996, 5, 31)
                                  << u"月末見込み 1,200円（月末までの利用）"_s;
        QTest::newRow("ended") << June10 << u"月末見込み 1,200円（終わった月：総額のとおり）"_s;
        QTest::newRow("not begun")
            << QDate(1996, 4, 1) << u"月末見込み なし（まだ始まっていない月です）"_s;
    }
    void estimateNote()
    {
        QFETCH(QDate, today);
        QFETCH(QString, note);
        QCOMPARE(EstimateNoteText(*May(), today), note);
    }
};

QTEST_MAIN(TestBudget)
#include "test_budget.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The budget in the window: 設定 → 予算... keeps it in the settings, bad input
// is said and changes nothing; the status line below the controls shows the
// month's bill so far, estimate and budget, follows the history, and carries a
// mark that no notification service took; 総額(電話料金込み) shows the estimate.
#include "BudgetWindow.h"
#include "core/Settings.h"
#include "dialogs/phonebill.h"
#include "dialogs/yosan.h"
#include "mainwin/mainform.h"
#include "toolkit/paint/Fonts.h"
#include "views/BudgetTexts.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Window = BudgetWindow;

const QString Within = u"1996年05月　これまで 700円　月末見込み 1,750円　予算 3,000円"_s;
const QString Passed = u"1996年05月　これまで 1,200円　月末見込み 3,300円　予算 3,000円"_s;
const QByteArray May9 = HistoryFileLine("PCVAN", "1996/05/09", "20:00:00", "20:25:00");

} // namespace

class TestBudgetWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    // Below the controls, which keep their places: the window grows by its height.
    void statusLineIsBelowTheControls()
    {
        Window w(3000);
        mainform& f = *w.form;
        // As wide as the client area, which widens with the grid's columns.
        QTRY_COMPARE(f.Label6->width(), f.Client->width());
        const QRect client = f.Client->geometry();
        const QRect status = f.Label6->geometry();
        QVERIFY(status.top() > client.bottom());
        QCOMPARE(status.left(), client.left());
        QCOMPARE(f.height(), f.MenuBar->height() + client.height() + status.height());
        QVERIFY(f.Label6->isVisible());
        QCOMPARE(w.Status(), Within);
        // Two lines fit: the figures and a mark.
        QVERIFY(f.Label6->contentsRect().height() >= 2 * f.Label6->fontMetrics().lineSpacing());
        QVERIFY(w.notices.Sent().isEmpty());
    }

    void budgetIsSetFromTheMenu()
    {
        Window w;
        mainform& f = *w.form;
        QCOMPARE(w.Status(), u"1996年05月　これまで 700円　月末見込み 1,750円　予算 なし"_s);
        bool ran = false;
        OnNextDialog<yosan>(ran, [&f](yosan& d) {
            // Modal to the main window, like every other dialog.
            QVERIFY(d.isModal());
            QCOMPARE(d.parentWidget(), &f);
            QCOMPARE(d.Label1->buddy(), d.Text1);
            QCOMPARE(d.Text1->text(), QString());
            QTest::keyClicks(d.Text1, u"3,000"_s);
            QTest::keyClick(d.Text1, Qt::Key_Return);
        });
        f.bbudget->trigger();
        QVERIFY(ran);
        QCOMPARE(ReadBudgetSetting(*w.env.state), qint64(3000));
        QCOMPARE(w.Status(), Within);
        // Opened again, it shows the budget kept; blank is none.
        ran = false;
        OnNextDialog<yosan>(ran, [](yosan& d) {
            QCOMPARE(d.Text1->text(), u"3,000"_s);
            d.Text1->clear();
            d.Command1->click();
        });
        f.bbudget->trigger();
        QVERIFY(ran);
        QCOMPARE(ReadBudgetSetting(*w.env.state), qint64(0));
        QVERIFY(w.Status().endsWith(u"予算 なし"_s));
        QCOMPARE(w.env.msg.Unexpected(), 0);
    }

    // Said in a message box; the dialog stays open with the text, and nothing
    // is kept; CANCEL leaves the budget as it was.
    void badInputChangesNothing()
    {
        Window w(5000);
        bool ran = false;
        OnNextDialog<yosan>(ran, [&w](yosan& d) {
            d.Text1->setText(u"5千"_s);
            w.env.msg.Queue(tk::MsgAnswer::Ok);
            d.Command1->click();
            QVERIFY(d.isVisible());
            QCOMPARE(d.Text1->text(), u"5千"_s);
            QCOMPARE(d.focusWidget(), d.Text1);
            QCOMPARE(ReadBudgetSetting(*w.env.state), qint64(5000));
            d.Command2->click();
        });
        w.form->bbudget->trigger();
        QVERIFY(ran);
        QCOMPARE(w.env.msg.Texts(), QStringList{BudgetBadInputText()});
        QCOMPARE(w.env.msg.Messages()[0].Style, tk::MsgStyle::OkExclamation);
        QCOMPARE(w.env.msg.Unexpected(), 0);
        QCOMPARE(ReadBudgetSetting(*w.env.state), qint64(5000));
    }

    // A connection the terminal appends carries the month past the budget: the
    // status line follows, the notice comes once, and a restart says nothing.
    void appendedConnectionPassesTheBudgetOnce()
    {
        Window w(3000);
        QCOMPARE(w.Status(), Within);
        QVERIFY(w.notices.Sent().isEmpty());
        w.AppendLine(May9);
        QTRY_COMPARE_WITH_TIMEOUT(w.Status(), Passed, 3000);
        QCOMPARE(w.notices.Sent().size(), 1);
        QCOMPARE(w.notices.Sent()[0].Summary, u"月末見込みが予算を超えます"_s);
        QCOMPARE(w.notices.Sent()[0].Body,
                 u"1996年05月：これまで 1,200円、月末見込み 3,300円、予算 3,000円"_s);
        w.form->Command6->click(); // 再表示
        QCOMPARE(w.Status(), Passed);
        QCOMPARE(w.notices.Sent().size(), 1);
        w.form.reset();
        w.Open();
        QCOMPARE(w.Status(), Passed);
        QCOMPARE(w.notices.Sent().size(), 1);
    }

    // Where no notification service answers, the status line says it, marked.
    void unansweredNoticeIsMarked()
    {
        Window w(3000);
        w.notices.SetServiceAnswers(false);
        w.AppendLine(May9);
        QTRY_VERIFY_WITH_TIMEOUT(w.Status().startsWith(Passed), 3000);
        QCOMPARE(w.Status(), Passed + u"\n※月末見込みが予算を超えます"_s);
        QCOMPARE(w.notices.Sent().size(), 1);
    }

    void wholeBillShowsTheEstimate()
    {
        Window w(3000);
        bool ran = false;
        OnNextDialog<phonebill>(ran, [](phonebill& bill) {
            QCOMPARE(bill.Label3->text(), u"月末見込み 1,750円（10日までの利用の 31/10 倍）"_s);
            QVERIFY(bill.Label3->isVisible());
        });
        w.form->bbill->trigger();
        QVERIFY(ran);
    }
};

QTEST_MAIN(TestBudgetWindow)
#include "test_budget_window.moc"

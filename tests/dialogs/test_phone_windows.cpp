// SPDX-License-Identifier: GPL-3.0-or-later
// The telephone windows through their real controls: 電話料金の設定 binds a host
// to a rule set and writes phone.dat only on OK; 電話料金 shows the month's
// whole bill as a table that copies with its headings; a rule set that does
// not read is named in a message and left out.
#include "TestSupport.h"
#include "core/PhoneFile.h"
#include "dialogs/phonebill.h"
#include "dialogs/phoneset.h"
#include "tally/PhoneRules.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/FocusMark.h"
#include "views/Monthly.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Two hosts, and a rules folder beside host.dat with one rule set of 10 yen a
// minute; the rule sets read and the month shown, as the main window holds them.
struct Fixture
{
    Fixture()
    {
        AppState& s = *env.state;
        s.HostTable.Add(u"HOSTA"_s);
        s.HostTable.Add(u"HOSTB"_s);
        QDir(env.dir.path()).mkdir(u"rules"_s);
        env.WriteFile(u"rules/minutes.rst"_s, "name=Per minute\ndefault=(10,60)\n");
    }
    TestEnv env;
    PhoneRuleSets phone;
    std::unique_ptr<ShownMonth> shown = MakeShownMonth();
};

// HOSTA of class 4, bound to rules, with one call of 150 s on 2 September 1996.
void OneCall(AppState& s, const QString& rules)
{
    // As the history gives it: 20 characters.
    s.HostTable[0].Name = u"HOSTA"_s.leftJustified(20);
    s.HostTable[0].Rules = rules;
    s.History.LineStore[0] = HistoryLine(u"HOSTA"_s, u"1996/09/02"_s, u"10:00:00"_s, u"10:02:30"_s);
    s.History.LineCount = 1;
    s.HostTable[0].Class = 4;
}

// September 1996 tallied under the normal tariff, as the main window leaves it.
void TallySeptember(Fixture& f)
{
    MemoryMainWindow main;
    main.Label1.SetText(u"1996"_s);
    main.Label3.SetText(u"09"_s);
    main.Ui.TariffSetting = 1;
    ShowMonthly(*f.env.state, *f.shown, main.Ui, f.phone.Get());
}

template <typename W>
void Open(W& window)
{
    QSignalSpy activated(&window, &tk::Form::Activated);
    window.show();
    QVERIFY(activated.count() > 0 || activated.wait(2000));
}

} // namespace

class TestPhoneWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void okBindsTheChosenRuleSet()
    {
        Fixture f;
        AppState& s = *f.env.state;
        phoneset dialog(s, f.phone);
        Open(dialog);
        QCOMPARE(dialog.windowTitle(), u"電話料金の設定"_s);
        QCOMPARE(dialog.List1->count(), 2);
        QCOMPARE(dialog.Combo1->count(), 2); // （なし） and the one rule set
        QCOMPARE(dialog.Label2->buddy(), dialog.Combo1);

        // The second host, then its rule set, from the keyboard.
        dialog.List1->setFocus();
        QTest::keyClick(dialog.List1, Qt::Key_Down);
        QCOMPARE(dialog.List1->currentRow(), 1);
        dialog.Combo1->setFocus();
        QTest::keyClick(dialog.Combo1, Qt::Key_Down);
        QCOMPARE(dialog.Combo1->currentText(), u"Per minute"_s);
        QVERIFY(dialog.List1->item(1)->text().contains(u"Per minute"_s));
        // Nothing is written before OK.
        QVERIFY(!QFile::exists(PhoneFilePath(s)));
        QCOMPARE(s.HostTable[1].Rules, QString());

        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(s.HostTable[1].Rules, u"Per minute"_s);
        QCOMPARE(s.RefreshFlag, Refresh::Rebuild);
        QVERIFY(f.env.ReadFile(u"phone.dat"_s).startsWith("HOSTB         |Per minute\r\n"));
        QVERIFY(f.env.msg.Messages().isEmpty());
    }

    void escapeChangesNothing()
    {
        Fixture f;
        AppState& s = *f.env.state;
        s.HostTable[0].Rules = u"Gone"_s;
        phoneset dialog(s, f.phone);
        Open(dialog);
        // A binding whose rule set is missing is offered as it is, marked.
        QCOMPARE(dialog.Combo1->currentText(), u"Gone（見つかりません）"_s);
        dialog.Combo1->setCurrentIndex(0);
        emit dialog.Combo1->activated(0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(s.HostTable[0].Rules, u"Gone"_s);
        QVERIFY(!QFile::exists(PhoneFilePath(s)));
    }

    void brokenRuleSetIsNamedAndLeftOut()
    {
        Fixture f;
        f.env.WriteFile(u"rules/broken.rst"_s, "name=Broken\ndefault=(-5,60)\n");
        phoneset dialog(*f.env.state, f.phone);
        Open(dialog);
        QCOMPARE(f.env.msg.Messages().size(), 1);
        const QString text = f.env.msg.Texts().constFirst();
        QVERIFY2(text.contains(u"broken.rst:2: "_s), qPrintable(text));
        QCOMPARE(dialog.Combo1->count(), 2);
    }

    // A binding whose rule set is not there, or whose file does not read, is
    // offered marked as what it is, and the bill says why its host is not priced.
    void unpricedBindingsSayWhy_data()
    {
        QTest::addColumn<QByteArray>("file"); // rules/other.rst
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("missing") << QByteArray() << u"Other（見つかりません）"_s
                                 << u"電話料金の規則 「Other」 が見つからないため"_s;
        QTest::newRow("broken")  << QByteArray("name=Other\ndefault=(10)\n") << u"Other（ファイルに誤りがあります）"_s
                                 << u"電話料金の規則 「Other」 のファイルに誤りがあるため"_s;
        // clang-format on
    }
    void unpricedBindingsSayWhy()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, offered);
        QFETCH(QString, said);
        Fixture f;
        AppState& s = *f.env.state;
        if (!file.isEmpty())
            f.env.WriteFile(u"rules/other.rst"_s, file);
        OneCall(s, u"Other"_s);
        ReloadPhoneRules(s, f.phone);
        f.env.msg.Clear();
        {
            phoneset dialog(s, f.phone);
            Open(dialog);
            QCOMPARE(dialog.Combo1->currentText(), offered);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
        TallySeptember(f);
        phonebill window(s, *f.shown);
        Open(window);
        QVERIFY2(window.Label2->text().startsWith(said), qPrintable(window.Label2->text()));
        QVERIFY(window.Label2->isVisible());
    }

    // Both windows draw in the fixed 9-point Gothic of the others, and each row
    // leaves room above and below its characters for the focus mark, at any
    // resolution; the bill's note breaks after its clause, never leaving its
    // last word alone on a line.
    void rowsLeaveRoomForTheFocusMark()
    {
        Fixture f;
        AppState& s = *f.env.state;
        OneCall(s, u"Nowhere at all, not in any folder"_s);
        const QFont gothic = tk::NamedFont(tk::MsGothic(), 9);
        const int room = 2 * (tk::FocusMarkWidth + 1);
        {
            phoneset dialog(s, f.phone);
            Open(dialog);
            QCOMPARE(dialog.font().family(), gothic.family());
            QCOMPARE(dialog.List1->font().pointSizeF(), gothic.pointSizeF());
            const QFontMetrics metrics(dialog.List1->font());
            QVERIFY(dialog.List1->visualItemRect(dialog.List1->item(0)).height() >=
                    metrics.height() + room);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
        TallySeptember(f);
        phonebill window(s, *f.shown);
        Open(window);
        QCOMPARE(window.Grid1->font().family(), gothic.family());
        const QFontMetrics metrics(window.Grid1->font());
        for (int r = 0; r < window.Grid1->rowCount(); ++r)
            QVERIFY(window.Grid1->rowHeight(r) >= metrics.height() + room);
        const QString note = window.Label2->text();
        QVERIFY2(note.contains(u"ため、\n"_s), qPrintable(note));
        const QFontMetrics labelMetrics(window.Label2->font());
        for (const QString& line : note.split(u'\n'))
            QVERIFY2(labelMetrics.horizontalAdvance(line) <= window.Label2->contentsRect().width(),
                     qPrintable(line));
    }

    // Two files of one name: the message names the one used, the other left out.
    void nameHeldTwiceIsSaid()
    {
        Fixture f;
        f.env.WriteFile(u"rules/a.rst"_s, "name=Per minute\ndefault=(20,60)\n");
        const QStringList texts{ReloadPhoneRules(*f.env.state, f.phone)};
        const QString a = QDir::toNativeSeparators(f.env.dir.filePath(u"rules/a.rst"_s));
        const QString minutes =
            QDir::toNativeSeparators(f.env.dir.filePath(u"rules/minutes.rst"_s));
        QVERIFY2(texts[0].startsWith(u"同じ名前の規則ファイルがあります。"_s),
                 qPrintable(texts[0]));
        QVERIFY2(texts[0].contains(
                     u"%1:1: rule set \"Per minute\" also in %2; %1 is used"_s.arg(a, minutes)),
                 qPrintable(texts[0]));
        QCOMPARE(f.phone.Get()->Sets.size(), 1);
    }

    void billShowsTheMonthAndCopies()
    {
        Fixture f;
        AppState& s = *f.env.state;
        OneCall(s, u"Per minute"_s);
        ReloadPhoneRules(s, f.phone);
        TallySeptember(f);

        phonebill window(s, *f.shown);
        Open(window);
        QCOMPARE(window.windowTitle(), u"電話料金"_s);
        QCOMPARE(window.Grid1->CellText(0, 0), u"ホスト名"_s);
        QCOMPARE(window.Grid1->CellText(1, 0), u"HOSTA"_s);
        QCOMPARE(window.Grid1->CellText(1, 4), u"30"_s);
        const int rows = window.Grid1->Rows();
        QCOMPARE(window.Grid1->CellText(rows - 1, 0), u"総額"_s);
        QVERIFY(window.Label2->text().isEmpty());

        QApplication::clipboard()->clear();
        window.Grid1->setFocus();
        QTest::keyClick(window.Grid1, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(
            copied.startsWith(
                u"ホスト名\t電話料金の規則\t接続回数\t通信時間\t電話料金\nHOSTA\tPer minute\t1\t2分30秒\t30\n"_s),
            qPrintable(copied));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestPhoneWindows)
#include "test_phone_windows.moc"

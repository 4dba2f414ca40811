// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/Settings.h"
#include "graph/ryoukin.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"

#include <QTest>

class TestRyoukin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void loadSelectsTheCurrentSystem_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<bool>("highSpeed");
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("new normal") << 1 << true << false;
        QTest::newRow("new high-speed") << 2 << false << true;
    }
    void loadSelectsTheCurrentSystem()
    {
        QFETCH(int, system);
        QFETCH(bool, normal);
        QFETCH(bool, highSpeed);
        TestEnv env;
        env.state->TariffSystem = static_cast<qint16>(system);
        ryoukin d(*env.state);
        d.Load();
        QCOMPARE(d.Option2->isChecked(), normal);
        QCOMPARE(d.Option3->isChecked(), highSpeed);
    }

    void controls()
    {
        TestEnv env;
        ryoukin d(*env.state);
        QCOMPARE(d.windowTitle(), QStringLiteral("料金体制の設定"));
        QCOMPARE(d.size(), QSize(tk::ToPixels(3645), tk::ToPixels(1905)));
        QCOMPARE(d.Option2->text(), QStringLiteral("新料金\u3000通常（９６年３月以降）"));
        QCOMPARE(d.Option3->text(), QStringLiteral("新料金\u3000高速対応"));
        QCOMPARE(d.Command2->text(), QStringLiteral("OK"));
        QCOMPARE(d.Command1->text(), QStringLiteral("Cancel"));
        QCOMPARE(d.Command1->geometry(), QRect(tk::ToPixels(2700), tk::ToPixels(1560),
                                               tk::ToPixels(792), tk::ToPixels(252)));
    }

    void okWithNothingSelectedIsIgnored()
    {
        TestEnv env;
        ryoukin d(*env.state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Command2->click();
        QVERIFY(d.isVisible());
        QCOMPARE(env.state->RefreshFlag, qint16(0));
        QCOMPARE(ReadSetting(*env.state, QStringLiteral("kakin"), QStringLiteral("missing")),
                 QStringLiteral("missing"));
        QCOMPARE(env.msg.Texts(), QStringList());

        d.Option2->click();
        d.Command2->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(1));
    }

    void okSavesTheChoice_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("choice");
        QTest::newRow("0 to high-speed") << 0 << 2;
        QTest::newRow("2 to normal") << 2 << 1;
        QTest::newRow("same system again") << 2 << 2;
    }
    void okSavesTheChoice()
    {
        QFETCH(int, before);
        QFETCH(int, choice);
        TestEnv env;
        env.state->TariffSystem = static_cast<qint16>(before);
        ryoukin d(*env.state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        (choice == 1 ? d.Option2 : d.Option3)->click();
        d.Command2->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(choice));
        QCOMPARE(env.state->RefreshFlag, qint16(1));
        QCOMPARE(ReadSetting(*env.state, QStringLiteral("kakin"), QString()),
                 QString::number(choice));
    }

    void cancelChangesNothing()
    {
        TestEnv env;
        env.state->TariffSystem = 1;
        ryoukin d(*env.state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Option3->click();
        QVERIFY(!d.Option2->isChecked());
        d.Command1->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(1));
        QCOMPARE(env.state->RefreshFlag, qint16(0));
        QCOMPARE(ReadSetting(*env.state, QStringLiteral("kakin"), QStringLiteral("missing")),
                 QStringLiteral("missing"));
    }

    // A choice that could not be stored is not reported as made.
    void failedSaveIsToldAndChangesNothing()
    {
        TestEnv env;
        // A settings file inside a plain file cannot be written.
        env.state->SettingsFile =
            env.WriteFile(QStringLiteral("plain"), "x") + QStringLiteral("/settings.ini");
        env.state->TariffSystem = 1;
        ryoukin d(*env.state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Option3->click();
        env.msg.Queue(tk::MsgAnswer::Ok);
        d.Command2->click();
        QCOMPARE(env.msg.Texts().size(), 1);
        QCOMPARE(env.msg.Messages().at(0).Style, tk::MsgStyle::OkExclamation);
        QCOMPARE(env.msg.Unexpected(), 0);
        QVERIFY(d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(1));
        QCOMPARE(env.state->RefreshFlag, qint16(0));
    }
};

QTEST_MAIN(TestRyoukin)
#include "test_ryoukin.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tally/ManualFigures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

// Two kinds of test: the first ones compare figures and template filling in memory, the later ones
// read the built manual, its schema, the manual page and the command's usage from paths given by
// macros. Those need the build products in place.
class TestManual : public QObject
{
    Q_OBJECT
private slots:
    // The expected texts are fixed here, thousands commas and units included, so a changed rate or
    // format in ManualFigures shows up as a failed row.
    void figuresAreTheRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("night from")       << u"NightFrom"_s << u"3:00"_s;
        QTest::newRow("night to")         << u"NightTo"_s << u"12:00"_s;
        QTest::newRow("old ROAD 1,2")     << u"OldOther1"_s << u"10"_s;
        QTest::newRow("old ROAD 1,2 night") << u"OldNight1"_s << u"8"_s;
        QTest::newRow("old ROAD 3,4,5")   << u"OldOther2"_s << u"25"_s;
        QTest::newRow("old ROAD 3,4,5 night") << u"OldNight2"_s << u"20"_s;
        QTest::newRow("normal ROAD 1,2")  << u"Normal1"_s << u"8"_s;
        QTest::newRow("normal ROAD 3,4,5") << u"Normal2"_s << u"20"_s;
        QTest::newRow("extension ROAD 1,2") << u"Extension1"_s << u"7"_s;
        QTest::newRow("extension ROAD 3,4,5") << u"Extension2"_s << u"15"_s;
        QTest::newRow("management fee")   << u"ManagementFee"_s << u"200"_s;
        QTest::newRow("high-speed fee")   << u"HighSpeedFee"_s << u"1,800"_s;
        QTest::newRow("allowance")        << u"Allowance"_s << u"3時間"_s;
        QTest::newRow("allowance seconds") << u"AllowanceSeconds"_s << u"10,800"_s;
        QTest::newRow("class 3 base")     << u"Class3Base"_s << u"2,000"_s;
        QTest::newRow("class 3 included") << u"Class3Included"_s << u"5時間"_s;
        QTest::newRow("class 5 per 3 min") << u"Class5PerThreeMinutes"_s << u"20"_s;
        QTest::newRow("class 6")          << u"Class6Flat"_s << u"2,000"_s;
        QTest::newRow("old tariff until") << u"OldTariffLastMonth"_s << u"1996年3月"_s;
        QTest::newRow("new tariff from")  << u"NewTariffFirstMonth"_s << u"1996年4月"_s;
        QTest::newRow("lines")            << u"MaxLines"_s << u"10,000"_s;
        // 2 hours of ROAD 1,2, then 2 hours of ROAD 3,4,5: the second is one hour over.
        QTest::newRow("high-speed example extension") << u"ExampleHighSpeedExtension"_s << u"1時間00分00秒"_s;
        // One hour beyond the allowance is 60 minutes at 15 yen, 900; with the fee of 1,800 the
        // total below is 2,700.
        QTest::newRow("high-speed example charge") << u"ExampleHighSpeedCharge"_s << u"900"_s;
        QTest::newRow("high-speed example total") << u"ExampleHighSpeedTotal"_s << u"2,700"_s;
        // The base of 2,000 and the excess of 160 in the next row.
        QTest::newRow("class 3 example")  << u"ExampleClass3Charge"_s << u"2,160"_s;
        QTest::newRow("class 3 example excess") << u"ExampleClass3Excess"_s << u"160"_s;
        // 60 minutes at 8 yen; the old night hour costs the same at its 8 yen, the other old hour
        // 600 at 10.
        QTest::newRow("normal hour")      << u"ExampleNormalHour"_s << u"480"_s;
        QTest::newRow("old night hour")   << u"ExampleOldNightHour"_s << u"480"_s;
        QTest::newRow("old other hour")   << u"ExampleOldOtherHour"_s << u"600"_s;
        // The estimates of May 10th (20 yen a minute) and June 10th (high-speed) 1996.
        QTest::newRow("estimate so far")  << u"EstimateExampleSoFar"_s << u"1,200"_s;
        // 31 days at 300 seconds are 9,300, or 155 minutes; at 20 yen that is 3,100, and the
        // management fee of 200 brings the total to 3,300.
        QTest::newRow("estimate seconds") << u"EstimateExampleSeconds"_s << u"9,300"_s;
        QTest::newRow("estimate charge")  << u"EstimateExampleCharge"_s << u"3,100"_s;
        QTest::newRow("estimate total")   << u"EstimateExampleTotal"_s << u"3,300"_s;
        // 21,600 seconds less the allowance of 10,800 leave 180 minutes; at 7 yen they cost 1,260,
        // and with the 1,800 fee 3,060.
        QTest::newRow("high-speed estimate seconds") << u"EstimateHighSpeedSeconds"_s << u"21,600"_s;
        QTest::newRow("high-speed estimate beyond")  << u"EstimateHighSpeedBeyond"_s << u"10,800"_s;
        QTest::newRow("high-speed estimate charge")  << u"EstimateHighSpeedCharge"_s << u"1,260"_s;
        QTest::newRow("high-speed estimate total")   << u"EstimateHighSpeedTotal"_s << u"3,060"_s;
        // clang-format on
    }

    void figuresAreTheRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        const QMap<QString, QString> figures = ManualFigures();
        // Checked first because value() returns an empty string for a missing key, which would
        // hide which name is gone.
        QVERIFY2(figures.contains(name), qPrintable(name));
        QCOMPARE(figures.value(name), text);
    }

    void fillReplacesEveryName()
    {
        // A repeated name is filled at both places, and spaces inside the braces do not belong to
        // the name.
        QString page = QStringLiteral("<p>{{A}}円、{{ B }}、{{A}}</p>");
        QString error;
        QVERIFY(FillManualPage(page,
                               {{QStringLiteral("A"), QStringLiteral("1,800")},
                                {QStringLiteral("B"), QStringLiteral("3時間")}},
                               error));
        QCOMPARE(page, QStringLiteral("<p>1,800円、3時間、1,800</p>"));
    }

    void fillRejectsWhatItCannotFill_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown name") << QStringLiteral("{{A}} {{Rate}}") << QStringLiteral("Rate");
        QTest::newRow("unclosed") << QStringLiteral("{{A}} {{A") << QStringLiteral("unclosed");
    }

    void fillRejectsWhatItCannotFill()
    {
        QFETCH(QString, page);
        QFETCH(QString, error);
        // The fillable {{A}} comes before the faulty part in both rows, so an unchanged page shows
        // that a failed fill leaves no partial result.
        const QString before = page;
        QString message;
        QVERIFY(!FillManualPage(page, {{QStringLiteral("A"), QStringLiteral("8")}}, message));
        QVERIFY2(message.contains(error), qPrintable(message));
        QCOMPARE(page, before);
    }

    // The manual as built beside the program: every figure filled in, every link
    // and picture there, every page reachable from the contents page.
    void builtManualIsWhole()
    {
        const QDir manual(QStringLiteral(KELBRIN_MANUAL_DIR));
        QVERIFY(manual.exists(QStringLiteral("index.html")));
        const QStringList pages = manual.entryList({QStringLiteral("*.html")}, QDir::Files);
        QSet<QString> linkedFromContents;
        // Group 1 stops at the # and so drops the fragment: "report.html#top" gives "report.html",
        // and a link within the page, "#top", gives an empty target.
        static const QRegularExpression link(QStringLiteral(R"((?:href|src)="([^"#]*)(#[^"]*)?")"));
        for (const QString& name : pages) {
            QFile file(manual.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString page = QString::fromUtf8(file.readAll());
            QVERIFY2(!page.contains(QStringLiteral("{{")), qPrintable(name));
            QVERIFY2(page.contains(QStringLiteral("<html lang=\"ja\">")), qPrintable(name));
            for (auto m = link.globalMatch(page); m.hasNext();) {
                const QString target = m.next().captured(1);
                // Targets with a colon carry a scheme such as https: and name nothing in the
                // directory.
                if (target.isEmpty() || target.contains(u':'))
                    continue;
                QVERIFY2(QFileInfo::exists(manual.filePath(target)),
                         qPrintable(name + QStringLiteral(" → ") + target));
                if (name == QStringLiteral("index.html"))
                    linkedFromContents.insert(target);
            }
        }
        // A second pass, because index.html may be read after other pages and the set is complete
        // only when the first loop ends. A page has to be linked from the contents page directly;
        // a link by way of another page does not count.
        for (const QString& name : pages) {
            if (name != QStringLiteral("index.html"))
                QVERIFY2(linkedFromContents.contains(name), qPrintable(name));
        }
    }

    // The JSON documents' keys, installed with the manual, are each told in
    // words on the manual's page of them and in the manual page.
    void jsonKeysAreToldInWords()
    {
        const QDir manual(QStringLiteral(KELBRIN_MANUAL_DIR));
        QFile schemaFile(manual.filePath(u"kelbrin-tally.schema.json"_s));
        QVERIFY(schemaFile.open(QIODevice::ReadOnly));
        const QJsonObject schema = QJsonDocument::fromJson(schemaFile.readAll()).object();
        QSet<QString> keys;
        // Walks the schema downwards, gathering property names. It is a std::function so that it
        // can call itself, and $ref is not followed, so definitions that refer to each other
        // cannot make it loop.
        const std::function<void(const QJsonObject&)> collect = [&](const QJsonObject& s) {
            // A missing member reads as an empty object, which ends the descent here.
            if (s.isEmpty())
                return;
            const QJsonObject properties = s.value(u"properties"_s).toObject();
            for (auto it = properties.begin(); it != properties.end(); ++it) {
                keys.insert(it.key());
                collect(it.value().toObject());
            }
            collect(s.value(u"items"_s).toObject());
            const QJsonObject defs = s.value(u"$defs"_s).toObject();
            for (auto it = defs.begin(); it != defs.end(); ++it)
                collect(it.value().toObject());
        };
        collect(schema);
        // A schema that failed to parse would give no keys, and the loop below would pass without
        // checking anything.
        QVERIFY(keys.size() > 40);
        QFile page(manual.filePath(u"json.html"_s));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QFile manPage(QStringLiteral(KELBRIN_MANPAGE));
        QVERIFY(manPage.open(QIODevice::ReadOnly));
        const QString roff = QString::fromUtf8(manPage.readAll());
        // The words set in bold: ".B key", ".BR key ," and ".BR a \", \" b".
        static const QRegularExpression word(u"\\w+"_s);
        QSet<QString> inRoff;
        // .B and .BR lines differ in length, but cutting three characters serves both: what is
        // left of .BR starts with a space, which the word pattern skips.
        for (const QString& line : roff.split(u'\n'))
            if (line.startsWith(u".B "_s) || line.startsWith(u".BR "_s))
                for (auto m = word.globalMatch(line.mid(3)); m.hasNext();)
                    inRoff.insert(m.next().captured());
        for (const QString& key : keys) {
            QVERIFY2(html.contains(u"<code>"_s + key + u"</code>"_s), qPrintable(key));
            QVERIFY2(inRoff.contains(key), qPrintable(key));
        }
    }

    // Every option of kelbrin-tally's usage, and every value it lists, is on the
    // manual's page of the command.
    void reportPageCoversTheCommand()
    {
        QProcess tally;
        tally.start(QStringLiteral(KELBRIN_TALLY), {QStringLiteral("--help")});
        // False also when the program could not be started or has not ended within the default
        // wait of 30 seconds.
        QVERIFY(tally.waitForFinished());
        const QString usage = QString::fromUtf8(tally.readAllStandardOutput());
        QFile file(
            QDir(QStringLiteral(KELBRIN_MANUAL_DIR)).filePath(QStringLiteral("report.html")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        // Group 1 is the option, group 2 the word after a single space, if there is one. Only a
        // group 2 with a | in it is taken as a list of values.
        static const QRegularExpression option(QStringLiteral(R"((--[a-z-]+)(?: ([a-z0-9|-]+))?)"));
        int options = 0;
        for (auto m = option.globalMatch(usage); m.hasNext();) {
            const auto match = m.next();
            ++options;
            const QString name = match.captured(1);
            // The closing tag is left out of the search so that an option shown with its argument
            // in one code element is found too.
            QVERIFY2(page.contains(u"<code>"_s + name), qPrintable(name));
            if (!match.captured(2).contains(u'|'))
                continue;
            // Numbers (the tariff systems) are told in words beside the synopsis.
            if (match.captured(2).front().isDigit()) {
                // Here the option and its list have to stand on the page exactly as in the usage
                // text.
                QVERIFY2(page.contains(match.captured(0)), qPrintable(match.captured(0)));
                continue;
            }
            const QStringList values = match.captured(2).split(u'|');
            for (const QString& value : values)
                QVERIFY2(page.contains(u"<code>"_s + value + u"</code>"_s),
                         qPrintable(name + u' ' + value));
        }
        // Keeps an empty or unreadable usage text from passing with nothing compared.
        QVERIFY(options >= 8);
    }
};

QTEST_MAIN(TestManual)
#include "test_manual.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Every view's JSON against the document that names its keys
// (docs/manual/kelbrin-tally.schema.json): each documented key present where
// it is required, of its type and unit, nothing undocumented; and every key
// the document names met in one of these documents.
#include "JsonSchemaCheck.h"
#include "TestSupport.h"
#include "format/Forms.h"
#include "report/Report.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QJsonObject Schema()
{
    QFile f(QStringLiteral(KELBRIN_SCHEMA));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

struct Case
{
    const char* Name;
    QStringList Args;
};

// The sample data's months under each tariff: the old tariff's months, the new
// ones', a month without connections and one before the history; each view,
// with and without the telephone rule sets bound.
QList<Case> Cases()
{
    const QStringList bound{u"--phone-dat"_s, QStringLiteral(KELBRIN_EXAMPLES) + u"/phone.dat"_s,
                            u"--rules"_s, QStringLiteral(KELBRIN_RULES)};
    QList<Case> cases;
    const auto add = [&](const char* name, QStringList args) {
        cases.append({name, std::move(args)});
    };
    for (const QString& tariff : {u"0"_s, u"1"_s, u"2"_s}) {
        for (const QString& month :
             {u"--year=1995 --month=12"_s, u"--year=1996 --month=1"_s, u"--year=1996 --month=5"_s,
              u"--year=1996 --month=9"_s, u"--year=1990 --month=1"_s}) {
            const QStringList common = month.split(u' ') << u"--tariff="_s + tariff;
            for (const QString& view : {u"monthly"_s, u"daily"_s, u"compare"_s, u"connections"_s})
                add("month", QStringList(common) << u"--view="_s + view);
            add("bound", QStringList(common) << bound << u"--view=connections"_s);
            add("bound", QStringList(common) << bound << u"--view=phone"_s);
        }
        for (const QString& year : {u"--year=1995"_s, u"--year=1996"_s}) {
            add("year", {year, u"--tariff="_s + tariff, u"--view=year"_s});
            add("bound year",
                QStringList{year, u"--tariff="_s + tariff, u"--view=year"_s} << bound);
        }
    }
    return cases;
}

QJsonValue Document(const QStringList& args, const TestEnv& env)
{
    const QString dir = QStringLiteral(KELBRIN_EXAMPLES);
    const ReportOutput out =
        RunReport(QStringList(args) << u"--format=json"_s << u"--host-dat"_s << dir + u"/host.dat"_s
                                    << dir + u"/history.txt"_s,
                  {env.dir.path(), env.state->SettingsFile});
    if (out.ExitCode != 0)
        return {};
    return QJsonDocument::fromJson(out.Out).object();
}

} // namespace

class TestReportSchema : public QObject
{
    Q_OBJECT
private slots:
    void everyViewFitsTheDocument_data()
    {
        QTest::addColumn<QStringList>("args");
        for (const Case& c : Cases())
            QTest::newRow(qPrintable(QString::fromLatin1(c.Name) + u' ' + c.Args.join(u' ')))
                << c.Args;
    }
    void everyViewFitsTheDocument()
    {
        QFETCH(QStringList, args);
        TestEnv env;
        JsonSchemaCheck schema(Schema());
        const QJsonValue document = Document(args, env);
        QVERIFY(document.isObject());
        QCOMPARE(document[u"schema"_s].toInt(), format::JsonSchema);
        const QString wrong = schema.Check(document);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.left(2000)));
    }

    // Every key the document names is met in some view's document, so that
    // the document names nothing the views do not write.
    void everyDocumentedKeyIsWritten()
    {
        TestEnv env;
        JsonSchemaCheck schema(Schema());
        for (const Case& c : Cases())
            QVERIFY(schema.Check(Document(c.Args, env)).isEmpty());
        QStringList unmet;
        for (const QString& property : schema.Properties())
            if (!schema.Seen.contains(property))
                unmet << property;
        QVERIFY2(unmet.isEmpty(), qPrintable(unmet.join(u'\n')));
        QVERIFY(schema.Properties().size() > 100);
    }

    // The checks themselves: a key left out, one too many, a wrong type, a
    // figure finer than its unit, each caught.
    void faultsAreCaught_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no total") << u"remove total"_s;
        QTest::newRow("a key too many") << u"add extra"_s;
        QTest::newRow("seconds as text") << u"text seconds"_s;
        QTest::newRow("seconds not whole") << u"half seconds"_s;
        QTest::newRow("charge finer") << u"fine charge"_s;
        QTest::newRow("another view") << u"view year"_s;
        QTest::newRow("another schema") << u"schema 2"_s;
    }
    void faultsAreCaught()
    {
        QFETCH(QString, fault);
        TestEnv env;
        JsonSchemaCheck schema(Schema());
        QJsonObject o =
            Document({u"--year=1996"_s, u"--month=5"_s, u"--tariff=1"_s}, env).toObject();
        QVERIFY(schema.Check(o).isEmpty());
        QJsonObject total = o[u"total"_s].toObject();
        if (fault == u"remove total"_s)
            o.remove(u"total"_s);
        else if (fault == u"add extra"_s)
            o[u"extra"_s] = 1;
        else if (fault == u"view year"_s)
            o[u"view"_s] = u"year"_s;
        else if (fault == u"schema 2"_s)
            o[u"schema"_s] = 2;
        else {
            if (fault == u"text seconds"_s)
                total[u"seconds"_s] = u"44時間57分27秒"_s;
            else if (fault == u"half seconds"_s)
                total[u"seconds"_s] = 161847.5;
            else
                total[u"charge"_s] = 33012.06667;
            o[u"total"_s] = total;
        }
        QVERIFY(!schema.Check(o).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReportSchema)
#include "test_report_schema.moc"

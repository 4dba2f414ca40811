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
#include <QJsonArray>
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
    QDate Today = {}; // invalid: the clock's
};

// The day the estimates are made on: May 1996 runs, the months before it have
// ended, September has not begun.
const QDate May10(1996, 5, 10);

// The sample data's months under each tariff: the old tariff's months, the new
// ones', a month without connections and one before the history; each view,
// with and without the telephone rule sets bound (the estimate also with and
// without a budget, the hours also of some classes only).
QList<Case> Cases()
{
    const QStringList bound{u"--phone-dat"_s, QStringLiteral(KELBRIN_EXAMPLES) + u"/phone.dat"_s,
                            u"--rules"_s, QStringLiteral(KELBRIN_RULES)};
    QList<Case> cases;
    const auto add = [&](const char* name, QStringList args, QDate today = {}) {
        cases.append({name, std::move(args), today});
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
            add("hours", QStringList(common) << u"--view=hours"_s);
            add("bound hours", QStringList(common) << bound << u"--view=hours"_s);
            add("hours of classes", QStringList(common) << u"--view=hours"_s << u"--classes=1,4"_s);
            add("estimate", QStringList(common) << u"--view=estimate"_s, May10);
            add("estimate with a budget",
                QStringList(common) << u"--view=estimate"_s << u"--budget=2000"_s, May10);
            add("bound estimate with a budget",
                QStringList(common) << bound << u"--view=estimate"_s << u"--budget=30000"_s, May10);
        }
        // The month's last day: its estimate is the bill so far.
        add("estimate on the last day",
            QStringList{u"--year=1996"_s, u"--month=6"_s, u"--tariff="_s + tariff}
                << bound << u"--view=estimate"_s,
            QDate(1996, 6, 30));
        for (const QString& year : {u"--year=1995"_s, u"--year=1996"_s}) {
            add("year", {year, u"--tariff="_s + tariff, u"--view=year"_s});
            add("bound year",
                QStringList{year, u"--tariff="_s + tariff, u"--view=year"_s} << bound);
        }
    }
    return cases;
}

QJsonValue Document(const QStringList& args, const TestEnv& env, QDate today = {})
{
    const QString dir = QStringLiteral(KELBRIN_EXAMPLES);
    ReportEnvironment e{env.dir.path(), env.state->SettingsFile};
    e.Today = today;
    const ReportOutput out =
        RunReport(QStringList(args) << u"--format=json"_s << u"--host-dat"_s << dir + u"/host.dat"_s
                                    << dir + u"/history.txt"_s,
                  e);
    if (out.ExitCode != 0)
        return {};
    return QJsonDocument::fromJson(out.Out).object();
}

// A fault put into an hours or an estimate document, most into its first hour
// or class.
void PutFault(QJsonObject& o, const QString& fault)
{
    const QString list = o[u"view"_s] == QJsonValue(u"hours"_s) ? u"hours"_s : u"classes"_s;
    QJsonArray items = o[list].toArray();
    QJsonObject first = items[0].toObject();
    if (fault == u"six weekdays"_s) {
        QJsonArray seconds = first[u"seconds"_s].toArray();
        seconds.removeLast();
        first[u"seconds"_s] = seconds;
    } else if (fault == u"hour 24"_s) {
        first[u"hour"_s] = 24;
    } else if (fault == u"25 hours"_s) {
        items.append(first);
    } else if (fault == u"no name"_s) {
        first.remove(u"name"_s);
    } else if (fault == u"projected connections"_s) {
        first[u"projectedConnections"_s] = 10;
    } else if (fault == u"today otherwise"_s) {
        o[u"today"_s] = u"1996/05/10"_s;
    } else if (fault == u"budget not whole"_s) {
        o[u"budget"_s] = 3000.5;
    } else if (fault == u"unknown mark"_s) {
        o[u"budgetMark"_s] = u"over"_s;
    } else if (fault == u"estimate finer"_s) {
        o[u"estimate"_s] = 3300.00001;
    }
    items[0] = first;
    o[list] = items;
}

} // namespace

class TestReportSchema : public QObject
{
    Q_OBJECT
private slots:
    void everyViewFitsTheDocument_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QDate>("today");
        for (const Case& c : Cases()) {
            QString name = QString::fromLatin1(c.Name) + u' ' + c.Args.join(u' ');
            if (c.Today.isValid())
                name += u" on "_s + c.Today.toString(Qt::ISODate);
            QTest::newRow(qPrintable(name)) << c.Args << c.Today;
        }
    }
    void everyViewFitsTheDocument()
    {
        QFETCH(QStringList, args);
        QFETCH(QDate, today);
        TestEnv env;
        JsonSchemaCheck schema(Schema());
        const QJsonValue document = Document(args, env, today);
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
            QVERIFY(schema.Check(Document(c.Args, env, c.Today)).isEmpty());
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

    // The hours' and the estimate's keys as closely: a weekday or an hour too
    // few or too many, a class without its name, a key of no view, a date in
    // another form, a budget or a mark of no kind, an amount finer than its unit.
    void faultsOfTheHoursAndTheEstimateAreCaught_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("fault");
        for (const QString& fault : {u"six weekdays"_s, u"hour 24"_s, u"25 hours"_s})
            QTest::newRow(qPrintable(u"hours: "_s + fault)) << u"hours"_s << fault;
        for (const QString& fault : {u"no name"_s, u"projected connections"_s, u"today otherwise"_s,
                                     u"budget not whole"_s, u"unknown mark"_s, u"estimate finer"_s})
            QTest::newRow(qPrintable(u"estimate: "_s + fault)) << u"estimate"_s << fault;
    }
    void faultsOfTheHoursAndTheEstimateAreCaught()
    {
        QFETCH(QString, view);
        QFETCH(QString, fault);
        TestEnv env;
        JsonSchemaCheck schema(Schema());
        QStringList args{u"--year=1996"_s, u"--month=5"_s, u"--tariff=1"_s, u"--view="_s + view};
        if (view == u"estimate"_s)
            args << u"--budget=3000"_s;
        QJsonObject o = Document(args, env, May10).toObject();
        QVERIFY(schema.Check(o).isEmpty());
        PutFault(o, fault);
        QVERIFY(!schema.Check(o).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReportSchema)
#include "test_report_schema.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison's table, as the report prints it, against the comparison
// window's own labels for the same month: every charge, time, fee and total
// of the JSON form gives the label's text, and the CSV and text forms show it.
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "format/Forms.h"
#include "graph/sim1.h"
#include "views/Compare.h"
#include "views/GraphTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Where each label's figure is in the JSON record: the tariff, the class (0
// for the tariff's own), the key.
struct Place
{
    const char16_t* Label;
    int Tariff;
    int Class;
    const char* Key;
};

// clang-format off
const Place Places[] = {
    {u"Label4",     0, 1, "charge"},  {u"Label14(0)", 0, 1, "nightCharge"},
    {u"Label10(1)", 0, 1, "seconds"}, {u"Label11(1)", 0, 1, "nightSeconds"},
    {u"Label6",     0, 2, "charge"},  {u"Label14(1)", 0, 2, "nightCharge"},
    {u"Label10(2)", 0, 2, "seconds"}, {u"Label11(2)", 0, 2, "nightSeconds"},
    {u"Label23",    0, 0, "total"},
    {u"Label16(0)", 1, 1, "charge"},  {u"Label16(2)", 1, 2, "charge"},
    {u"Label20",    1, 0, "total"},
    {u"Label17(0)", 2, 1, "charge"},  {u"Label26(1)", 2, 1, "extensionSeconds"},
    {u"Label17(2)", 2, 2, "charge"},  {u"Label26(2)", 2, 2, "extensionSeconds"},
    {u"Label22",    2, 0, "total"},   {u"Label24",    2, 0, "fee"},
};
// clang-format on

QJsonValue Figure(const QJsonObject& compare, const Place& p)
{
    const QJsonObject tariff = compare[u"tariffs"_s][p.Tariff].toObject();
    if (p.Class == 0)
        return tariff[QLatin1String(p.Key)];
    return tariff[u"classes"_s][p.Class - 1][QLatin1String(p.Key)];
}

// A CSV record's fields, quoted ones unquoted (no quote inside any here).
QStringList Fields(const QString& record)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (const QChar c : record) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            fields << QString();
        else
            fields.last() += c;
    }
    return fields;
}

// The CSV field of key in the row of the label's place: a class's row, or the
// tariff's row of that name (合計料金, or the fee's).
QString CsvField(const QString& csv, const Place& p, const QString& name)
{
    const QStringList records = csv.split(u"\r\n"_s);
    const QStringList header = Fields(records.first());
    const qsizetype column = header.indexOf(QLatin1String(
        p.Key == QByteArrayView("total") || p.Key == QByteArrayView("fee") ? "charge" : p.Key));
    for (const QString& record : records.mid(1)) {
        const QStringList f = Fields(record);
        if (f.size() != header.size() ||
            f[header.indexOf(u"tariff"_s)] != CompareTariffKey(p.Tariff))
            continue;
        if (p.Class != 0 ? f[header.indexOf(u"class"_s)] == QString::number(p.Class)
                         : f[header.indexOf(u"name"_s)] == name)
            return f[column];
    }
    return u"(none)"_s;
}

} // namespace

class TestCompareLabels : public QObject
{
    Q_OBJECT
private slots:
    // The month's NIFTY-SERVE seconds: time, night time and time beyond the
    // allowance of each class.
    void tableFiguresAreTheWindowsLabels_data()
    {
        QTest::addColumn<QList<qint64>>("seconds"); // T1, N1, X1, T2, N2, X2
        // clang-format off
        QTest::newRow("nothing")           << QList<qint64>{0, 0, 0, 0, 0, 0};
        QTest::newRow("ROAD 1,2 alone")    << QList<qint64>{7384, 0, 0, 0, 0, 0};
        QTest::newRow("a sample month")    << QList<qint64>{25338, 6937, 22791, 50055, 16102, 41802};
        QTest::newRow("all at night")      << QList<qint64>{3601, 3601, 0, 59, 59, 0};
        // 2 s beyond the allowance at 15 yen a minute: exactly half a yen.
        QTest::newRow("a half yen")        << QList<qint64>{10800, 0, 0, 2, 0, 2};
        QTest::newRow("thirds of a yen")   << QList<qint64>{1, 1, 1, 1, 1, 1};
        QTest::newRow("a heavy month")     << QList<qint64>{863999, 400001, 853199, 777777, 333333, 777777};
        // clang-format on
    }
    void tableFiguresAreTheWindowsLabels()
    {
        QFETCH(QList<qint64>, seconds);
        TestEnv env;
        const auto shown = MakeShownMonth();
        TalliedMonth& f = shown->Figures;
        f.Key = MonthKey::Of(1996, 5);
        for (int k = 1; k <= 2; ++k) {
            const auto s = [&](int i) { return Currency::FromWhole(seconds[(k - 1) * 3 + i]); };
            f.ClassTime[static_cast<size_t>(k)] = s(0);
            f.NightTime[static_cast<size_t>(k)] = s(1);
            f.ExtraTime[static_cast<size_t>(k)] = s(2);
        }
        sim1 window(*env.state, *shown);
        window.Load();

        const format::Table table = CompareTable(f);
        const QJsonObject json =
            QJsonDocument::fromJson(WriteTable(table, format::Form::Json, format::Encoding::Utf8))
                .object();
        const QString csv =
            QString::fromUtf8(WriteTable(table, format::Form::Csv, format::Encoding::Utf8));
        const QString text =
            QString::fromUtf8(WriteTable(table, format::Form::Text, format::Encoding::Utf8));
        for (const Place& p : Places) {
            const QString label = window.Control(QString::fromUtf16(p.Label))->text();
            const QJsonValue figure = Figure(json, p);
            const QString where = QString::fromUtf16(p.Label) + u' ' + QLatin1String(p.Key);
            QVERIFY2(figure.isDouble(), qPrintable(where));
            const bool time = QLatin1String(p.Key).endsWith(QLatin1String("econds"));
            QCOMPARE(time ? CompareTime(figure.toInteger()) : CompareMoney(figure.toDouble()),
                     label);
            if (time)
                continue;
            // To 1/10,000 yen.
            QCOMPARE(std::round(figure.toDouble() * 10000) / 10000, figure.toDouble());
            // The text form shows the label's text, the CSV form its whole yen.
            QVERIFY2(text.contains(label), qPrintable(where + u' ' + label));
            const QString name = QLatin1String(p.Key) == QLatin1String("fee")
                                     ? graph::Sim1FixedCharge()
                                     : graph::Sim1Total();
            QCOMPARE(CsvField(csv, p, name), QString(label).remove(u',').remove(graph::YenSign()));
        }
        // The management fee's label holds its yen among its words.
        QVERIFY(window.Control(u"Label16(1)"_s)
                    ->text()
                    .endsWith(CompareMoney(Figure(json, {u"Label16(1)", 1, 0, "fee"}).toDouble())));
    }
};

QTEST_MAIN(TestCompareLabels)
#include "test_compare_labels.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Compare.h"

#include "GraphTexts.h"
#include "core/Format.h"
#include "tally/TariffClasses.h"
#include "tally/TariffRules.h"

#include <algorithm>

// Prices a month's time in classes 1 and 2 under three tariffs, so that they can be set side by
// side. PricesOf converts the times to unrounded yen, Compute adds the monthly fees, and the
// figure list, the per-tariff records and the totals are read from its result. For display the
// figures become named texts, which CompareCopyView finds again by those names to lay out its
// rows. Tariffs are numbered 0 old, 1 normal, 2 high speed.
QString CompareMoney(double yen)
{
    return FormatMoney(yen) + graph::YenSign();
}

QString CompareTime(qint64 seconds)
{
    // 3725 seconds gives h 1, m 2 and r 5, shown as 1時間02分05秒. The leading unit is not
    // zero-padded, and shorter times begin with full-width spaces in place of the units they lack.
    const qint64 h = seconds / 3600;
    const qint64 m = seconds % 3600 / 60;
    const qint64 r = seconds % 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (h > 0)
        return QString::number(h) + QStringLiteral("時間") + two(m) + QStringLiteral("分") +
               two(r) + QStringLiteral("秒");
    if (m > 0)
        return QStringLiteral("\u3000\u3000") + QString::number(m) + QStringLiteral("分") + two(r) +
               QStringLiteral("秒");
    return QStringLiteral("\u3000\u3000\u3000") + QString::number(r) + QStringLiteral("秒");
}

namespace {

// Every figure of the window, unrounded.
struct Figures
{
    // Old1 and Old2 already contain their night parts; OldNight1 and OldNight2 repeat those for
    // display and must not be added again. The normal and high-speed totals include the monthly
    // fee, the class figures do not.
    double Old1, Old2, OldNight1, OldNight2, OldTotal;
    double Normal1, Normal2, NormalTotal;
    double Extension1, Extension2, HighSpeedTotal;
};

// The month's NIFTY-SERVE time of class k under each tariff's rules, unrounded.
struct ClassPrices
{
    // Other and Night split the class time for the old tariff, Normal covers the whole class time,
    // and Extension only the extra time.
    double Other, Night, Normal, Extension;
};

ClassPrices PricesOf(const MonthFigures& f, int k)
{
    // k must be a class the lookup knows, since its result is dereferenced at once.
    const TariffClass& cls = *FindTariffClass(k);
    const auto i = static_cast<size_t>(k);
    // The day part is the difference of the fixed-point totals, taken before conversion.
    const double day = (f.ClassTime[i] - f.NightTime[i]).ToDouble();
    const ChargeRule& old = cls.RuleOf(Tariff::OldSystem);
    // Each tariff's rates applied to the exact seconds, as minutes.
    return {day / 60 * old.Rate, f.NightTime[i].ToDouble() / 60 * old.NightRate,
            f.ClassTime[i].ToDouble() / 60 * cls.RuleOf(Tariff::NormalSystem).Rate,
            f.ExtraTime[i].ToDouble() / 60 * cls.RuleOf(Tariff::HighSpeedSystem).Rate};
}

Figures Compute(const MonthFigures& month)
{
    const ClassPrices p1 = PricesOf(month, 1);
    const ClassPrices p2 = PricesOf(month, 2);
    // The old tariff's total carries no fee; the other two add theirs once, not per class.
    const double old1 = p1.Other + p1.Night;
    // Totals from the unrounded values.
    return {old1,
            p2.Other + p2.Night,
            p1.Night,
            p2.Night,
            old1 + p2.Other + p2.Night,
            p1.Normal,
            p2.Normal,
            p1.Normal + p2.Normal + static_cast<double>(MonthlyFee(Tariff::NormalSystem)),
            p1.Extension,
            p2.Extension,
            p1.Extension + p2.Extension + static_cast<double>(MonthlyFee(Tariff::HighSpeedSystem))};
}

} // namespace

QList<CompareFigure> ComputeCompareFigures(const MonthFigures& month)
{
    const Figures f = Compute(month);
    const auto yen = [](const char* name, double value) {
        return CompareFigure{QLatin1String(name), value, std::nullopt};
    };
    const auto time = [](const char* name, Currency seconds) {
        // A set Seconds marks a time: ComputeCompareValues then formats it instead of Yen, even
        // when it is zero seconds.
        return CompareFigure{QLatin1String(name), 0, seconds.Whole()};
    };
    // The names are the keys CompareCopyView looks up, so one changed only here leaves its cell
    // blank. The order is also that of the lines CompareValuesText writes.
    return {
        yen("Label4", f.Old1),
        yen("Label6", f.Old2),
        yen("Label14(0)", f.OldNight1),
        yen("Label14(1)", f.OldNight2),
        time("Label10(1)", month.ClassTime[1]),
        time("Label10(2)", month.ClassTime[2]),
        time("Label11(1)", month.NightTime[1]),
        time("Label11(2)", month.NightTime[2]),
        yen("Label23", f.OldTotal),
        yen("Label16(0)", f.Normal1),
        yen("Label16(2)", f.Normal2),
        yen("Label20", f.NormalTotal),
        yen("Label17(0)", f.Extension1),
        yen("Label17(2)", f.Extension2),
        yen("Label22", f.HighSpeedTotal),
        time("Label26(1)", month.ExtraTime[1]),
        time("Label26(2)", month.ExtraTime[2]),
    };
}

std::array<ComparedTariff, CompareTariffCount> CompareTariffs(const MonthFigures& month)
{
    const Figures f = Compute(month);
    const auto seconds = [](const auto& table, int k) {
        return std::optional<qint64>(table[static_cast<size_t>(k)].Whole());
    };
    // The third value is the monthly fee, which the total after it already includes.
    ComparedTariff old{0, {}, 0, f.OldTotal};
    ComparedTariff normal{1, {}, MonthlyFee(Tariff::NormalSystem), f.NormalTotal};
    ComparedTariff high{2, {}, MonthlyFee(Tariff::HighSpeedSystem), f.HighSpeedTotal};
    const double oldCharge[] = {f.Old1, f.Old2}, oldNight[] = {f.OldNight1, f.OldNight2};
    const double normalCharge[] = {f.Normal1, f.Normal2};
    const double highCharge[] = {f.Extension1, f.Extension2};
    for (int k = 1; k <= 2; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        // Classes counts from 0, the time tables from 1. Empty braces leave out figures that the
        // tariff does not have, such as night time under the normal one.
        old.Classes[i] = {
            k,          seconds(month.ClassTime, k), seconds(month.NightTime, k), {}, oldCharge[i],
            oldNight[i]};
        normal.Classes[i] = {k, seconds(month.ClassTime, k), {}, {}, normalCharge[i], {}};
        high.Classes[i] = {k, {}, {}, seconds(month.ExtraTime, k), highCharge[i], {}};
    }
    return {old, normal, high};
}

CompareTotals ComputeCompareTotals(const MonthFigures& month)
{
    const Figures f = Compute(month);
    return {f.OldTotal, f.NormalTotal, f.HighSpeedTotal};
}

QString CompareTariffKey(int tariff)
{
    static const char* const keys[] = {"old", "normal", "highSpeed"};
    // A number outside the range is clamped to the nearest end, so the index stays within the
    // bounds.
    return QLatin1String(keys[qBound(0, tariff, CompareTariffCount - 1)]);
}

QString CompareTariffName(int tariff)
{
    switch (tariff) {
    case 0:
        return graph::Sim1OldHeader();
    case 1:
        return graph::Sim1NormalHeader();
    default:
        return graph::Sim1HighHeader();
    }
}

bool OldTariffOffered(int year, int month)
{
    // The old tariff is on offer in the months for which a request for the normal system resolves
    // to the old one.
    return EffectiveTariffSystem(Tariff::NormalSystem, year, month) == Tariff::OldSystem;
}

QList<int> CheapestTariffs(const std::array<qint64, CompareTariffCount>& yen, bool oldOffered)
{
    // Starting at 1 keeps the old tariff out of both the minimum and the result, even when it is
    // the cheapest: 900, 1000 and 1200 yen give only tariff 1 then. Equal amounts are all
    // returned, so 1200, 1000 and 1000 give 1 and 2.
    const int first = oldOffered ? 0 : 1;
    const qint64 least = *std::min_element(yen.begin() + first, yen.end());
    QList<int> tariffs;
    for (int t = first; t < CompareTariffCount; ++t)
        if (yen[static_cast<size_t>(t)] == least)
            tariffs << t;
    return tariffs;
}

CompareValues ComputeCompareValues(const MonthFigures& month)
{
    CompareValues values;
    for (const CompareFigure& figure : ComputeCompareFigures(month))
        values.append({figure.Name,
                       figure.Seconds ? CompareTime(*figure.Seconds) : CompareMoney(figure.Yen)});
    return values;
}

QString CompareValuesText(const CompareValues& values)
{
    QString out;
    for (const auto& [name, text] : values)
        out += name + QLatin1Char('\t') + text + QLatin1Char('\n');
    return out;
}

// Each row has seven cells, the block and then two per tariff; the empty cells keep the later
// tariffs in their columns.
QList<QStringList> CompareCopyView(const MonthFigures& month)
{
    const CompareValues values = ComputeCompareValues(month);
    const auto value = [&values](const char* name) {
        for (const auto& [label, text] : values)
            if (label == QLatin1String(name))
                return text;
        return QString();
    };
    const QString charge = graph::Sim1Charge();
    const QString night = graph::Sim1Night();
    const QString time = graph::Sim1Time();
    const QString extra = graph::Sim1ExtraTime();
    const QString total = graph::Sim1Total();
    const QString road12 = graph::Sim1Road12();
    const QString road345 = graph::Sim1Road345();
    // The window's rows, left to right: the block, then heading and figure per tariff.
    return {
        {{},
         graph::Sim1OldHeader(),
         {},
         graph::Sim1NormalHeader(),
         {},
         graph::Sim1HighHeader(),
         {}},
        {road12, charge, value("Label4"), charge, value("Label16(0)"), graph::Sim1FixedCharge(),
         graph::Sim1FixedFee()},
        {road12, night, value("Label14(0)"), graph::Sim1Management(), graph::Sim1ManagementFee(),
         charge, value("Label17(0)")},
        {road12, time, value("Label10(1)"), {}, {}, {}, {}},
        {road12, night, value("Label11(1)"), {}, {}, extra, value("Label26(1)")},
        {road345, charge, value("Label6"), charge, value("Label16(2)"), charge,
         value("Label17(2)")},
        {road345, night, value("Label14(1)"), {}, {}, {}, {}},
        {road345, time, value("Label10(2)"), {}, {}, {}, {}},
        {road345, night, value("Label11(2)"), {}, {}, extra, value("Label26(2)")},
        {total, {}, value("Label23"), total, value("Label20"), total, value("Label22")},
    };
}

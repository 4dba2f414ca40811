// SPDX-License-Identifier: GPL-3.0-or-later
#include "Compare.h"

#include "GraphTexts.h"
#include "tally/Format.h"
#include "tally/TariffRules.h"

// Prices the same connection times under three tariffs and turns the results into texts for named
// labels. Compute holds the arithmetic; ComputeCompareFigures pairs its results and the times with
// label names, ComputeCompareValues formats those pairs, and ComputeCompareTotals takes just the
// three totals. Money stays an unrounded double until CompareMoney formats it.
QString CompareMoney(double yen)
{
    return FormatMoney(yen) + graph::YenSign();
}

// The largest unit present is written unpadded and the smaller ones with two digits: 3725 gives
// 1時間02分05秒. Wide blanks stand in for the missing larger units, so 125 gives two blanks and 2分05秒,
// and 0 gives three blanks and 0秒.
QString CompareTime(qint64 seconds)
{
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
    // Old1 and Old2 already include the night charges; OldNight1 and OldNight2 repeat that share
    // for display and must not be added again.
    double Old1, Old2, OldNight1, OldNight2, OldTotal;
    double Normal1, Normal2, NormalTotal;
    double Extension1, Extension2, HighSpeedTotal;
};

Figures Compute(const AppState& state)
{
    const double t1 = state.ClassTime[1].ToDouble();
    const double t2 = state.ClassTime[2].ToDouble();
    const double n1 = state.NightTime[1].ToDouble();
    const double n2 = state.NightTime[2].ToDouble();
    const double x1 = state.ExtraTime[1].ToDouble();
    const double x2 = state.ExtraTime[2].ToDouble();
    // The day parts are differences of the fixed-point totals, taken before conversion.
    const double d1 = (state.ClassTime[1] - state.NightTime[1]).ToDouble();
    const double d2 = (state.ClassTime[2] - state.NightTime[2]).ToDouble();

    // Each tariff's rates applied to the exact seconds, as minutes.
    using namespace Tariff;
    // Seconds are divided by 60 as doubles, so part minutes are charged in proportion: 90 seconds
    // count as 1.5 times the minute rate.
    const double oldOther1 = d1 / 60 * OldOtherRate[1];
    const double oldNight1 = n1 / 60 * OldNightRate[1];
    const double oldOther2 = d2 / 60 * OldOtherRate[2];
    const double oldNight2 = n2 / 60 * OldNightRate[2];
    const double old1 = oldOther1 + oldNight1;
    const double normal1 = t1 / 60 * NormalRate[1];
    const double normal2 = t2 / 60 * NormalRate[2];
    const double extension1 = x1 / 60 * ExtensionRate[1];
    const double extension2 = x2 / 60 * ExtensionRate[2];
    // Totals from the unrounded values.
    return {old1,
            oldOther2 + oldNight2,
            oldNight1,
            oldNight2,
            old1 + oldOther2 + oldNight2,
            normal1,
            normal2,
            normal1 + normal2 + ManagementFee,
            extension1,
            extension2,
            extension1 + extension2 + HighSpeedFee};
}

} // namespace

QList<CompareFigure> ComputeCompareFigures(const AppState& state)
{
    const Figures f = Compute(state);
    const auto yen = [](const char* name, double value) {
        // An empty Seconds marks the figure as money. A time carries whole seconds and a Yen of 0,
        // and ComputeCompareValues chooses the formatter by that alone.
        return CompareFigure{QLatin1String(name), value, std::nullopt};
    };
    const auto time = [](const char* name, Currency seconds) {
        return CompareFigure{QLatin1String(name), 0, seconds.Whole()};
    };
    // Each name is that of a value label in sim1, which finds its labels by name, so a rename has
    // to be made in both places.
    return {
        yen("Label4", f.Old1),
        yen("Label6", f.Old2),
        yen("Label14(0)", f.OldNight1),
        yen("Label14(1)", f.OldNight2),
        time("Label10(1)", state.ClassTime[1]),
        time("Label10(2)", state.ClassTime[2]),
        time("Label11(1)", state.NightTime[1]),
        time("Label11(2)", state.NightTime[2]),
        yen("Label23", f.OldTotal),
        yen("Label16(0)", f.Normal1),
        yen("Label16(2)", f.Normal2),
        yen("Label20", f.NormalTotal),
        yen("Label17(0)", f.Extension1),
        yen("Label17(2)", f.Extension2),
        yen("Label22", f.HighSpeedTotal),
        time("Label26(1)", state.ExtraTime[1]),
        time("Label26(2)", state.ExtraTime[2]),
    };
}

CompareTotals ComputeCompareTotals(const AppState& state)
{
    const Figures f = Compute(state);
    return {f.OldTotal, f.NormalTotal, f.HighSpeedTotal};
}

CompareValues ComputeCompareValues(const AppState& state)
{
    CompareValues values;
    for (const CompareFigure& f : ComputeCompareFigures(state))
        values.append({f.Name, f.Seconds ? CompareTime(*f.Seconds) : CompareMoney(f.Yen)});
    return values;
}

QString CompareValuesText(const CompareValues& values)
{
    // One line for each value, name TAB text, with a line end after the last one too; no values
    // give an empty string.
    QString out;
    for (const auto& [name, text] : values)
        out += name + QLatin1Char('\t') + text + QLatin1Char('\n');
    return out;
}

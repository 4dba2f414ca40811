// SPDX-License-Identifier: GPL-3.0-or-later
#include "Compare.h"

#include "GraphTexts.h"
#include "tally/Format.h"
#include "tally/TariffRules.h"

QString CompareMoney(double yen)
{
    return FormatMoney(yen) + graph::YenSign();
}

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

CompareValues ComputeCompareValues(const AppState& state)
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
    const double oldOther1 = d1 / 60 * OldOtherRate[1];
    const double oldNight1 = n1 / 60 * OldNightRate[1];
    const double oldOther2 = d2 / 60 * OldOtherRate[2];
    const double oldNight2 = n2 / 60 * OldNightRate[2];
    const double old1 = oldOther1 + oldNight1;
    const double normal1 = t1 / 60 * NormalRate[1];
    const double normal2 = t2 / 60 * NormalRate[2];
    const double extension1 = x1 / 60 * ExtensionRate[1];
    const double extension2 = x2 / 60 * ExtensionRate[2];

    return {
        {QStringLiteral("Label4"), CompareMoney(old1)},
        {QStringLiteral("Label6"), CompareMoney(oldOther2 + oldNight2)},
        {QStringLiteral("Label14(0)"), CompareMoney(oldNight1)},
        {QStringLiteral("Label14(1)"), CompareMoney(oldNight2)},
        {QStringLiteral("Label10(1)"), CompareTime(state.ClassTime[1].Whole())},
        {QStringLiteral("Label10(2)"), CompareTime(state.ClassTime[2].Whole())},
        {QStringLiteral("Label11(1)"), CompareTime(state.NightTime[1].Whole())},
        {QStringLiteral("Label11(2)"), CompareTime(state.NightTime[2].Whole())},
        // Totals from the unrounded values.
        {QStringLiteral("Label23"), CompareMoney(old1 + oldOther2 + oldNight2)},
        {QStringLiteral("Label16(0)"), CompareMoney(normal1)},
        {QStringLiteral("Label16(2)"), CompareMoney(normal2)},
        {QStringLiteral("Label20"), CompareMoney(normal1 + normal2 + ManagementFee)},
        {QStringLiteral("Label17(0)"), CompareMoney(extension1)},
        {QStringLiteral("Label17(2)"), CompareMoney(extension2)},
        {QStringLiteral("Label22"), CompareMoney(extension1 + extension2 + HighSpeedFee)},
        {QStringLiteral("Label26(1)"), CompareTime(state.ExtraTime[1].Whole())},
        {QStringLiteral("Label26(2)"), CompareTime(state.ExtraTime[2].Whole())},
    };
}

QString CompareValuesText(const CompareValues& values)
{
    QString out;
    for (const auto& [name, text] : values)
        out += name + QLatin1Char('\t') + text + QLatin1Char('\n');
    return out;
}

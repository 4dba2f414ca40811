// SPDX-License-Identifier: GPL-3.0-or-later
#include "Views.h"

namespace views {

using namespace format;

const MonthFigures& ReportSource::Tally(int month,
                                        std::function<void(const AccountedConnection&)> accounted)
{
    const MonthQuery query{QString::number(year_),
                           QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), tariff_};
    ScanProgress progress{bar_, pump_};
    TallyMonth(state_, query, progress, {std::move(accounted), damaged_});
    return state_.Figures;
}

QString MonthTitle(const MonthFigures& f)
{
    return QStringLiteral("%1年%2月  料金体制 %3")
        .arg(f.Year)
        .arg(f.Month, 2, 10, QLatin1Char('0'))
        .arg(f.TariffSystem);
}

} // namespace views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Views.h"

// Each Tally refills the state's Figures and returns a reference to them, so a result holds only
// until the next call, whereas TallyYear hands over months that the caller owns.
const TalliedMonth& ReportSource::Tally(int month,
                                        std::function<void(const AccountedConnection&)> accounted)
{
    const MonthQuery query{QString::number(year_),
                           QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), tariff_};
    ScanProgress progress{bar_, pump_};
    TallyMonth(state_, query, progress, {std::move(accounted), damaged_});
    return state_.Figures;
}

std::vector<std::unique_ptr<TalliedMonth>> ReportSource::TallyYear() const
{
    return ::TallyYear(state_, year_, tariff_, {{}, damaged_});
}

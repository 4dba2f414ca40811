// SPDX-License-Identifier: GPL-3.0-or-later
#include "Views.h"

// Tallies the source's year from one kind of input: Tally refills the single month the source
// owns, while TallyYear returns months of its own and leaves that one as it was.
TallyInput ReportSource::Input(int month) const
{
    return {state_.History, state_.HostTable, MonthKey::Of(year_, month), tariff_, rules_};
}

// The returned reference is to the source's own month, so the next call changes what an earlier
// caller still holds.
const TalliedMonth& ReportSource::Tally(int month,
                                        std::function<void(const AccountedConnection&)> accounted)
{
    ScanProgress progress{bar_, pump_};
    TallyMonth(Input(month), *month_, progress, {std::move(accounted), damaged_});
    return *month_;
}

std::vector<std::unique_ptr<TalliedMonth>> ReportSource::TallyYear() const
{
    return ::TallyYear(Input(1), {{}, damaged_});
}

// Month and classes are set before the scan, whose callback adds to the profile.
HourProfile TallyHours(ReportSource& source, int month)
{
    HourProfile profile;
    profile.Month = MonthKey::Of(source.Year(), month);
    profile.Classes = source.Classes();
    source.Tally(month, [&profile](const AccountedConnection& c) { profile.Add(c); });
    return profile;
}

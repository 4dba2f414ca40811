// SPDX-License-Identifier: GPL-3.0-or-later
#include "HourProfile.h"

#include "toolkit/MemorySurfaces.h"

#include <QDate>
#include <algorithm>

// With no choice given, classes up to ClassCount - 1 count. A choice has entries for just the
// first RatedClasses, so the bound is tested before the index and higher classes never match one.
bool CountsForHours(int cls, const std::optional<ClassChoice>& classes)
{
    if (cls < 0 || cls >= ClassCount)
        return false;
    return !classes || (cls < RatedClasses && (*classes)[static_cast<size_t>(cls)]);
}

std::optional<int> WeekdayOf(const MonthKey& month, int day)
{
    const QDate date(month.Year, month.Month, day);
    if (!date.isValid())
        return std::nullopt;
    // Qt numbers Monday 1 to Sunday 7; the columns of Cells start at 0.
    return date.dayOfWeek() - 1;
}

void HourProfile::Add(const AccountedConnection& c)
{
    if (!CountsForHours(c.Class, Classes))
        return;
    Hosts.set(static_cast<size_t>(c.Slot));
    std::optional<int> weekday = WeekdayOf(Month, c.Times.Day);
    // The lambda reads weekday by reference, so once midnight has moved it on, later pieces land
    // in the next day's column.
    const auto cell = [&](int hour) -> HourCell& {
        const auto h = static_cast<size_t>(hour);
        return weekday ? Cells[h][static_cast<size_t>(*weekday)] : NoDate[h];
    };
    int at = c.Times.LoginSeconds;
    ++cell(at / SecondsPerHour).Connections;
    // A log-in at 23:30:00 (84600) lasting 5400 s puts 1800 s in hour 23, then 3600 s in hour 0 of
    // the next weekday. A duration of 0 adds no seconds, though its connection is counted.
    for (qint64 left = c.Times.Duration; left > 0;) {
        const qint64 piece = std::min<qint64>(left, SecondsPerHour - at % SecondsPerHour);
        cell(at / SecondsPerHour).Seconds += piece;
        left -= piece;
        at += static_cast<int>(piece);
        // Without this wrap the next piece would index hour 24, past the arrays.
        if (at == SecondsPerDay) {
            at = 0;
            if (weekday)
                weekday = (*weekday + 1) % DaysPerWeek;
        }
    }
}

HourCell HourProfile::Hour(int hour) const
{
    const auto h = static_cast<size_t>(hour);
    HourCell sum = NoDate[h];
    for (const HourCell& cell : Cells[h])
        sum += cell;
    return sum;
}

// NoDate has no weekday and is left out, so the seven weekdays can sum to less than Total().
HourCell HourProfile::Weekday(int weekday) const
{
    HourCell sum;
    for (const auto& hour : Cells)
        sum += hour[static_cast<size_t>(weekday)];
    return sum;
}

HourCell HourProfile::Total() const
{
    HourCell sum;
    for (int h = 0; h < HoursPerDay; ++h)
        sum += Hour(h);
    return sum;
}

qint64 HourProfile::BusiestCell() const
{
    qint64 most = 0;
    for (const auto& hour : Cells)
        for (const HourCell& cell : hour)
            most = std::max(most, cell.Seconds);
    return most;
}

HourProfile TallyHours(const TallyInput& in, const std::optional<ClassChoice>& classes,
                       const ScanSinks& sinks)
{
    HourProfile profile;
    profile.Month = in.Month;
    profile.Classes = classes;
    tk::MemoryProgressBar bar;
    tk::MemoryEventPump pump;
    ScanProgress progress{bar, pump};
    // TallyMonth needs a month to fill; this one is dropped, and the profile is built from the
    // callback alone.
    const std::unique_ptr<TalliedMonth> scratch = MakeMonth();
    TallyMonth(in, *scratch, progress,
               {[&](const AccountedConnection& c) {
                    profile.Add(c);
                    // The caller's sink also hears of connections whose class is not chosen.
                    if (sinks.Accounted)
                        sinks.Accounted(c);
                },
                sinks.Damaged});
    return profile;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The night windows that the hours picture marks, and their times as text.
#include "HoursTexts.h"
#include "HoursView.h"
#include "tally/TariffClasses.h"
#include "tally/TariffRules.h"

#include <QDate>

namespace {

// Works out which minutes of the week the hours picture marks and writes them as short text.
// HourBands puts the NIFTY-Serve night first, then a band for each rule set that the profile's
// hosts use, up to a limit. BandTimesText gathers weekdays with equal minutes and has DaysText and
// DayTimesText word each group. Weekdays count from 0 for Monday, and the end of a run is the
// minute after its last.
constexpr int DayMinutes = 1440;

// Only the minutes are padded: 485 gives 8:05. An end of 1440 gives 24:00.
QString ClockText(int minute)
{
    return QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// A day's marked minutes as its runs, "3:00～12:00"; a run through midnight
// is one, "23:00～8:00".
QString DayTimesText(const std::bitset<DayMinutes>& day)
{
    if (day.all())
        return hours::AllDay();
    QList<std::pair<int, int>> runs; // first minute, the minute after the last
    for (int m = 0; m < DayMinutes; ++m) {
        if (!day.test(static_cast<size_t>(m)))
            continue;
        // Minutes 180 to 719 grow a single run {180, 720}, since each minute equals the end
        // reached so far.
        if (!runs.isEmpty() && runs.back().second == m)
            runs.back().second = m + 1;
        else
            runs.append({m, m + 1});
    }
    // Runs {0, 480} and {1380, 1440} become {1380, 480}, placed last; its end is then smaller than
    // its start.
    if (runs.size() > 1 && runs.front().first == 0 && runs.back().second == DayMinutes) {
        runs.back().second = runs.front().second;
        runs.removeFirst();
    }
    QStringList texts;
    for (const auto& [from, to] : runs)
        texts << hours::TimeRange(ClockText(from), ClockText(to));
    return texts.join(QLatin1Char(' '));
}

// The weekdays of a group, Monday first: "毎日", "月～金", "土・日", "月・水".
QString DaysText(const QList<int>& days)
{
    if (days.size() == DaysPerWeek)
        return hours::EveryDay();
    const auto names = hours::WeekdayNames();
    QStringList parts;
    for (qsizetype i = 0; i < days.size();) {
        qsizetype j = i;
        // Needs the days in ascending order. Sunday and Monday are not neighbours here, so a run
        // does not pass the week's end.
        while (j + 1 < days.size() && days[j + 1] == days[j] + 1)
            ++j;
        const QString& first = names[static_cast<size_t>(days[i])];
        const QString& last = names[static_cast<size_t>(days[j])];
        // Three days or more become a range, two are listed singly: {0, 1, 2, 5, 6} gives 月～水・土・日.
        if (j - i >= 2)
            parts << hours::TimeRange(first, last);
        else
            for (qsizetype k = i; k <= j; ++k)
                parts << names[static_cast<size_t>(days[k])];
        i = j + 1;
    }
    return parts.join(QStringLiteral("・"));
}

// The date each weekday of the month stands for: its first in the month.
std::array<QDate, DaysPerWeek> FirstWeekdays(const MonthKey& month)
{
    std::array<QDate, DaysPerWeek> days{};
    const QDate first(month.Year, month.Month, 1);
    if (!first.isValid())
        return days;
    // In a month that begins on a Wednesday, Monday gives (0 - 2 + 7) % 7 = 5, the 6th. Adding 7
    // keeps the remainder from being negative.
    for (int d = 0; d < DaysPerWeek; ++d)
        days[static_cast<size_t>(d)] = first.addDays((d - (first.dayOfWeek() - 1) + 7) % 7);
    return days;
}

// Bit j of profile.Hosts means hosts[j], so the profile must have been made from this list in this
// order.
bool HoldsNiftyServe(const HourProfile& profile, const HostList& hosts)
{
    for (int j = 0; j < hosts.Count(); ++j) {
        const TariffClass* c = FindTariffClass(hosts[j].Class);
        if (profile.Hosts.test(static_cast<size_t>(j)) && c && c->Of == Service::NiftyServe)
            return true;
    }
    return false;
}

} // namespace

QString BandTimesText(const RuleSet::WeekMinutes& minutes)
{
    // The weekdays that share their minutes, in the order they first come.
    QList<QList<int>> groups;
    for (int d = 0; d < DaysPerWeek; ++d) {
        if (minutes[static_cast<size_t>(d)].none())
            continue;
        // Comparing with a group's first day is enough, as its other days joined by being equal to
        // it.
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const QList<int>& g) {
            return minutes[static_cast<size_t>(g.front())] == minutes[static_cast<size_t>(d)];
        });
        if (same == groups.end())
            groups.append(QList<int>{d});
        else
            same->append(d);
    }
    QStringList texts;
    for (const QList<int>& g : groups)
        texts << DaysText(g) + QLatin1Char(' ') +
                     DayTimesText(minutes[static_cast<size_t>(g.front())]);
    return texts.join(QStringLiteral("、"));
}

QList<HourBand> HourBands(qint16 tariffSystem, const HourProfile& profile, const HostList& hosts,
                          const PhoneRules* rules)
{
    QList<HourBand> bands;
    if (SystemRules(tariffSystem).NightShown && HoldsNiftyServe(profile, hosts)) {
        HourBand night{hours::NiftyNightBand(), {}, {}};
        // The tariff's night is the same on all seven days. Its limits are divided by 60 to give
        // minutes, with the end left out.
        for (auto& day : night.Minutes)
            for (int m = Tariff::NightFrom / 60; m < Tariff::NightTo / 60; ++m)
                day.set(static_cast<size_t>(m));
        night.Times = BandTimesText(night.Minutes);
        bands << night;
    }
    if (!rules)
        return bands;
    const std::array<QDate, DaysPerWeek> days = FirstWeekdays(profile.Month);
    QStringList seen;
    // The night band counts towards MaxHourBands too; after that, the hosts' order decides which
    // rule sets get a place.
    for (int j = 0; j < hosts.Count() && bands.size() < MaxHourBands; ++j) {
        const QString& name = hosts[j].Rules;
        if (!profile.Hosts.test(static_cast<size_t>(j)) || name.isEmpty() || seen.contains(name))
            continue;
        // Noted before the lookup, so a name that yields no band is not tried again for the next
        // host.
        seen << name;
        const RuleSet* set = rules->Find(name);
        if (!set)
            continue;
        HourBand band{hours::RuleSetBand(name), {}, set->CheaperStarts(days)};
        // A set with no cheaper minute on any weekday takes no place among the bands.
        if (std::all_of(band.Minutes.cbegin(), band.Minutes.cend(),
                        [](const auto& day) { return day.none(); }))
            continue;
        band.Times = BandTimesText(band.Minutes);
        bands << band;
    }
    return bands;
}

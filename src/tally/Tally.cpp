// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tally.h"

#include "PhoneRules.h"
#include "TariffClasses.h"

#include "toolkit/MemorySurfaces.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace {

// Window events wait no longer than this while the scan works.
constexpr qint64 PumpSliceNs = 10'000'000;

class MonthScan
{
public:
    MonthScan(const TallyInput& in, TalliedMonth& month, ScanProgress& progress,
              const ScanSinks& sinks, AllowanceMeter& meter)
        : in_(in), f_(month), progress_(progress), sinks_(sinks), meter_(meter)
    {
        FindPhoneRules();
    }

    // False when the pump reported that no window is left. One loop over the
    // lines from the first not yet scanned, whichever way the events are pumped
    // and the hosts are found.
    bool Run(Currency step)
    {
        step_ = step;
        const bool perStep = progress_.Scan == ScanProgress::Mode::PerStep;
        // The names are copied so that the index stays valid whatever runs
        // during a pump.
        const HostIndex index(in_.Hosts);
        const int hosts = index.Count();

        clock_.start();
        if (!perStep && progress_.Pump.Pump() == 0)
            return false;
        int i = f_.ScannedLines;
        // Where it stops: a blank line ends the history for good; the end of
        // what is loaded may be followed by lines appended later.
        const auto stop = qScopeGuard([&] {
            f_.ScannedLines = i;
            f_.StoppedAtBlank = in_.History.BlankAt(i);
        });
        for (; i < MaxLines; ++i) {
            const QString& line = in_.History.LineStore[static_cast<size_t>(i)];
            if (line.isEmpty())
                break;
            if (hosts == 0)
                continue;
            int slot = -1;
            if (perStep) {
                slot = EveryStep(i, HostOf(line), index);
                if (slot == WindowGone)
                    return false;
            } else {
                if (!Sliced(i))
                    return false;
                slot = index.SlotOf(HostOf(line));
            }
            if (slot >= 0 && MatchesMonth(line, in_.Month.YearText, in_.Month.MonthText))
                Account(i, line, slot);
        }
        return true;
    }

    // A line of the month's host slot, in line order.
    void Account(int index, const QString& line, int slot) { AccountLine(index, line, slot); }

private:
    static constexpr int WindowGone = -2;

    // Each host's rule set, looked up once; a name that is not found is noted
    // and its host's calls stay unpriced.
    void FindPhoneRules()
    {
        for (int j = 0; j < in_.Hosts.Count(); ++j) {
            const QString& name = in_.Hosts[j].Rules;
            if (name.isEmpty())
                continue;
            f_.PhoneBound = true;
            const PhoneRules* known = in_.Rules;
            const RuleSet* rules = known ? known->Find(name) : nullptr;
            phone_[static_cast<size_t>(j)] = rules;
            QStringList& unpriced =
                known && known->FindBroken(name) ? f_.BrokenRules : f_.MissingRules;
            if (rules)
                f_.Hosts[static_cast<size_t>(j)].Rules = name;
            else if (!unpriced.contains(name))
                unpriced << name;
        }
    }

    // A call priced by its host's rule set: on its day of the month (none when
    // the day is not a date of it), from its log-in, for its whole length.
    std::optional<Currency> PhoneCharge(int slot, const RecordTimes& t) const
    {
        const RuleSet* rules = phone_[static_cast<size_t>(slot)];
        if (!rules)
            return std::nullopt;
        const int overDays = t.LoginSeconds / SecondsPerDay;
        const QDate date = QDate(f_.Key.Year, f_.Key.Month, t.Day);
        std::optional<QDate> day;
        if (date.isValid())
            day = date.addDays(overDays);
        return rules->Price(day, t.LoginSeconds % SecondsPerDay, t.Duration);
    }

    // What the program runs: window events when a time slice has passed, and
    // the bar set only when its value changes.
    bool Sliced(int line)
    {
        if (clock_.nsecsElapsed() >= PumpSliceNs) {
            clock_.restart();
            if (progress_.Pump.Pump() == 0)
                return false;
        }
        const int p = Progress(line);
        if (p < 101 && p != shown_) {
            progress_.Bar.SetValue(p);
            shown_ = p;
        }
        return true;
    }

    // The slow reference that the benchmark measures against: at every
    // line-and-host step the events are pumped, the bar is set and the line's
    // host is compared with the slot's name. The first slot that matches.
    int EveryStep(int line, QStringView host, const HostIndex& index)
    {
        int slot = -1;
        for (int j = 0; j < index.Count(); ++j) {
            if (progress_.Pump.Pump() == 0)
                return WindowGone;
            const int p = Progress(line);
            if (p < 101)
                progress_.Bar.SetValue(p);
            if (host == index.Name(j) && slot < 0)
                slot = j;
        }
        return slot;
    }

    int Progress(int line) const
    {
        const Currency done = Currency::FromRaw(step_.Raw() * line);
        return static_cast<int>(std::floor(done.ToDouble() * 0.9999));
    }

    void AccountLine(int index, const QString& line, int slot)
    {
        const int c = in_.Hosts[slot].Class;
        const TariffClass* cls = FindTariffClass(c);
        const auto times = ReadRecordTimes(line);
        if (!times)
            return Damaged(index);
        const bool nifty = cls && cls->Of == Service::NiftyServe;
        const bool night = IsNightConnection(times->LoginSeconds, times->LogoutSeconds);
        int otherDay = times->Day;
        if (nifty && !night && cls->OtherDayFromRight) {
            const auto day = DayFromRight(line);
            if (!day)
                return Damaged(index);
            otherDay = *day;
        }

        const auto day = static_cast<size_t>(times->Day);
        const Currency d = Currency::FromWhole(times->Duration);
        if (c >= 0 && c < DayClasses) {
            f_.DayTable[static_cast<size_t>(c)][day] += d;
            f_.DayRowsUsed = std::max(f_.DayRowsUsed, c + 1);
        }
        AccountedConnection seen{index, slot, c, *times, night, {}, {}, {}};
        if (nifty) {
            const auto k = static_cast<size_t>(c);
            seen.Extension = meter_.Add(c, d);
            seen.OldTariffCharge = WindowCharge(*cls, night, d);
            if (night) {
                f_.NightTime[k] += d;
                f_.NightSeconds[k] += times->Duration;
                ++f_.NightConnections[k];
                f_.DayNightCharge[k][day] += seen.OldTariffCharge;
            } else {
                f_.OtherSeconds[k] += times->Duration;
                f_.DayOtherCharge[k][static_cast<size_t>(otherDay)] += seen.OldTariffCharge;
            }
        }
        if (cls && cls->Counted)
            ++f_.Connections[static_cast<size_t>(c)];
        TalliedMonth::HostFigures& host = f_.Hosts[static_cast<size_t>(slot)];
        host.Time += d;
        ++host.Connections;
        seen.Phone = PhoneCharge(slot, *times);
        if (seen.Phone) {
            host.Phone += *seen.Phone;
            f_.PhoneTotal += *seen.Phone;
        }
        if (sinks_.Accounted)
            sinks_.Accounted(seen);
    }

    void Damaged(int index)
    {
        ++f_.DamagedLines;
        if (sinks_.Damaged)
            sinks_.Damaged(index);
    }

    const TallyInput& in_;
    TalliedMonth& f_;
    ScanProgress& progress_;
    const ScanSinks& sinks_;
    AllowanceMeter& meter_;
    Currency step_;
    QElapsedTimer clock_;
    int shown_ = -1;
    std::array<const RuleSet*, HostSlots> phone_{};
};

// The figures that follow from the scan's sums: class times, charges, the
// fee and the totals, and the default graph slots.
void FinishFigures(const HostList& hosts, TalliedMonth& f, const AllowanceMeter& meter)
{
    // Made anew from the sums each time, so that a month carried on over
    // appended lines finishes as one tallied at once.
    f.ClassTime.fill({});
    f.ClassCharge.fill({});
    f.ClassPresent.fill(0);
    f.Excess.fill(0);
    f.DefaultSlots.fill(EmptyGraphSlot);
    f.DefaultLegend.fill(QString());
    f.UnratedSeconds = {};
    f.TotalSeconds = {};
    f.TotalConnections = 0;
    f.FeeTime = {};
    for (const int k : {1, 2}) {
        const ChargeRule& rule = FindTariffClass(k)->Rules[0];
        const auto i = static_cast<size_t>(k);
        f.NightCharge[i] = OldTariffYen(f.NightSeconds[i], rule.NightRate);
        f.OtherCharge[i] = OldTariffYen(f.OtherSeconds[i], rule.Rate);
    }
    for (int j = 0; j < hosts.Count(); ++j) {
        const int cls = hosts[j].Class;
        if (cls >= 0 && cls < ClassCount)
            f.ClassTime[static_cast<size_t>(cls)] += f.Hosts[static_cast<size_t>(j)].Time;
    }
    for (int cls = 0; cls < ClassCount; ++cls) {
        const Currency t = f.ClassTime[static_cast<size_t>(cls)];
        f.TotalSeconds += t;
        if (!FindTariffClass(cls))
            f.UnratedSeconds += t;
    }
    for (int cls = 0; cls < RatedClasses; ++cls) {
        const TariffClass& c = *FindTariffClass(cls);
        const auto k = static_cast<size_t>(cls);
        const ChargeRule& rule = c.RuleOf(f.TariffSystem);
        if (rule.How == Charging::IncludedTime)
            f.Excess[k] = ExcessYen(f.ClassTime[k], rule.Included, rule.Rate);
        f.TotalConnections += f.Connections[k];
        if (f.ClassTime[k].IsZero())
            continue;
        f.ClassPresent[k] = 1;
        if (!c.Legend.isEmpty()) {
            f.DefaultSlots[k] = static_cast<qint16>(cls);
            f.DefaultLegend[k] = c.Legend;
        }
        f.ClassCharge[k] = MonthCharge(c, f);
    }
    f.AllowanceUsed = meter.Used();
    f.AllowanceExceeded = meter.Exceeded();
    const TariffSystemRules& system = SystemRules(f.TariffSystem);
    f.Fee = system.Fee;
    if (system.Row == TariffSystemRules::FeeRow::HighSpeed)
        f.FeeTime = meter.Exceeded() ? meter.Extension() : meter.Remaining();
    f.TotalCharge = Currency::FromWhole(f.Fee);
    for (size_t cls = 1; cls < RatedClasses; ++cls)
        f.TotalCharge += f.ClassCharge[cls];
    bool anyRow = f.HasFeeRow();
    for (const qint16 present : f.ClassPresent)
        anyRow = anyRow || present == 1;
    f.NoData = !anyRow;
}

} // namespace

void ResetMonth(TalliedMonth& m)
{
    static_cast<MonthFigures&>(m) = MonthFigures{};
    for (auto& row : m.DayNightCharge)
        row.fill({});
    for (auto& row : m.DayOtherCharge)
        row.fill({});
    // host.dat gives a class as one digit; a class set otherwise marks its row.
    constexpr int fileClasses = 10;
    const int rows = std::clamp(m.DayRowsUsed, fileClasses, DayClasses);
    std::fill_n(m.DayTable.begin(), rows, std::array<Currency, DaysPerMonth>{});
    m.DayRowsUsed = 0;
    m.DefaultSlots.fill(EmptyGraphSlot);
    m.DefaultLegend.fill(QString());
    m.Hosts.fill({});
    m.PhoneTotal = {};
    m.PhoneBound = false;
    m.MissingRules.clear();
    m.BrokenRules.clear();
    m.NightSeconds.fill(0);
    m.OtherSeconds.fill(0);
    m.ScannedLines = 0;
    m.StoppedAtBlank = false;
}

namespace {

// A month about to be tallied from its first line: its key and tariff system.
void StartMonth(const TallyInput& in, const MonthKey& key, TalliedMonth& f)
{
    f.Key = key;
    f.StoredTariff = in.StoredTariff;
    f.TariffSystem = EffectiveTariffSystem(in.StoredTariff, key.Year, key.Month);
}

} // namespace

bool TallyMonth(const TallyInput& in, TalliedMonth& f, ScanProgress& progress,
                const ScanSinks& sinks)
{
    ResetMonth(f);
    AllowanceMeter meter(f.ExtraTime);
    meter.Start();
    StartMonth(in, in.Month, f);
    const int lines = in.History.LineCount;
    const Currency step = lines != 0 ? Currency::FromDouble(100.0 / lines) : Currency();
    f.Abandoned = !MonthScan(in, f, progress, sinks, meter).Run(step);
    FinishFigures(in.Hosts, f, meter);
    return !f.Abandoned;
}

bool ContinueMonth(const TallyInput& in, TalliedMonth& f, const ScanSinks& sinks)
{
    if (!f.Key.IsSet() || f.Key != in.Month || f.StoredTariff != in.StoredTariff || f.Abandoned)
        return false;
    if (f.StoppedAtBlank)
        return true;
    AllowanceMeter meter(f.ExtraTime);
    meter.Resume(f.AllowanceUsed, f.AllowanceExceeded);
    // A few lines: no window events and no progress bar while they are scanned.
    tk::MemoryProgressBar bar;
    tk::MemoryEventPump pump;
    ScanProgress progress{bar, pump};
    MonthScan(in, f, progress, sinks, meter).Run(Currency());
    FinishFigures(in.Hosts, f, meter);
    return true;
}

std::vector<std::unique_ptr<TalliedMonth>> TallyYear(const TallyInput& in, const ScanSinks& sinks)
{
    const int year = in.Month.Year;
    const QString yearText = QString::number(year);
    std::vector<std::unique_ptr<TalliedMonth>> months;
    std::vector<std::unique_ptr<AllowanceMeter>> meters;
    std::vector<TallyInput> inputs;
    tk::MemoryProgressBar bar;
    tk::MemoryEventPump pump;
    ScanProgress progress{bar, pump};
    // Each month's damaged lines are told after the pass, month by month, as
    // twelve tallies would tell them.
    std::array<QList<int>, 12> damaged;
    std::vector<ScanSinks> monthSinks;
    inputs.reserve(12);
    for (int m = 1; m <= 12; ++m) {
        auto month = std::make_unique<TalliedMonth>();
        TalliedMonth& f = *month;
        f.DefaultSlots.fill(EmptyGraphSlot);
        inputs.push_back(in);
        inputs.back().Month = MonthKey::Of(year, m);
        StartMonth(in, inputs.back().Month, f);
        meters.push_back(std::make_unique<AllowanceMeter>(f.ExtraTime));
        meters.back()->Start();
        monthSinks.push_back({sinks.Accounted, [&damaged, m](int index) {
                                  damaged[static_cast<size_t>(m - 1)] << index;
                              }});
        months.push_back(std::move(month));
    }
    std::vector<MonthScan> scans;
    scans.reserve(12);
    for (size_t m = 0; m < 12; ++m)
        scans.emplace_back(inputs[m], *months[m], progress, monthSinks[m], *meters[m]);

    const HostIndex hosts(in.Hosts);
    int i = 0;
    for (; i < MaxLines; ++i) {
        const QString& line = in.History.LineStore[static_cast<size_t>(i)];
        if (line.isEmpty())
            break;
        if (YearText(line) != yearText)
            continue;
        const int slot = hosts.SlotOf(HostOf(line));
        if (slot < 0)
            continue;
        // Only the month texts that the month's own tally matches: "01" to "12".
        const QStringView month = MonthText(line);
        if (month.size() != 2 || !month[0].isDigit() || !month[1].isDigit())
            continue;
        const int m = (month[0].unicode() - u'0') * 10 + (month[1].unicode() - u'0');
        if (m >= 1 && m <= 12)
            scans[static_cast<size_t>(m - 1)].Account(i, line, slot);
    }
    const bool blank = in.History.BlankAt(i);
    for (size_t m = 0; m < 12; ++m) {
        months[m]->ScannedLines = i;
        months[m]->StoppedAtBlank = blank;
        FinishFigures(in.Hosts, *months[m], *meters[m]);
        if (sinks.Damaged)
            for (const int index : damaged[m])
                sinks.Damaged(index);
    }
    return months;
}

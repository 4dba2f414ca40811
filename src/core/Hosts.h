// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hosts the history names, in the order it first named them.

#include <QHash>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>

constexpr int HostSlots = 100;

struct Host
{
    // The first 20 characters of its history lines (fewer when a line is shorter).
    QString Name;
    // Its tariff class: 0 = not set.
    qint16 Class = 0;
    // Its class when the host list last became active, which its Cancel restores.
    qint16 SavedClass = 0;
    // The telephone rule set phone.dat binds it to ("" for none).
    QString Rules;
};

// At most 100 hosts in slots 0, 1, ...: the used slots form an unbroken run, a
// name holds one slot, and a slot once used keeps its name for the whole run.
class HostList
{
public:
    int Count() const { return used_; }
    bool IsFull() const { return used_ == HostSlots; }
    // Whether slot is one of the used slots.
    bool Has(int slot) const { return slot >= 0 && slot < used_; }

    // A used slot's host.
    Host& operator[](int slot) { return hosts_[Checked(slot)]; }
    const Host& operator[](int slot) const { return hosts_[Checked(slot)]; }

    // The slot that holds name, or -1.
    int SlotOf(QStringView name) const
    {
        for (int slot = 0; slot < used_; ++slot)
            if (hosts_[static_cast<size_t>(slot)].Name == name)
                return slot;
        return -1;
    }

    // Host discovery: the slot of name, given the first free slot when it is
    // new (Added). An empty name, or a new one when all 100 slots are used,
    // gets no slot (-1).
    struct Discovered
    {
        int Slot = -1;
        bool Added = false;
    };
    Discovered Discover(QStringView name)
    {
        if (name.isEmpty())
            return {};
        if (const int slot = SlotOf(name); slot >= 0)
            return {slot, false};
        if (IsFull())
            return {};
        hosts_[static_cast<size_t>(used_)].Name = name.toString();
        return {used_++, true};
    }
    // Adds name after the others (tests and tools that set up hosts).
    int Add(const QString& name) { return Discover(name).Slot; }

    // Every host's class unset and its rule set unbound; the names stay.
    void ClearBindings()
    {
        for (Host& host : *this) {
            host.Class = 0;
            host.Rules.clear();
        }
    }
    void SaveClasses()
    {
        for (Host& host : *this)
            host.SavedClass = host.Class;
    }
    void RestoreClasses()
    {
        for (Host& host : *this)
            host.Class = host.SavedClass;
    }

    // The used hosts, in slot order.
    Host* begin() { return hosts_.data(); }
    Host* end() { return hosts_.data() + used_; }
    const Host* begin() const { return hosts_.data(); }
    const Host* end() const { return hosts_.data() + used_; }

private:
    size_t Checked(int slot) const
    {
        Q_ASSERT(Has(slot));
        return static_cast<size_t>(slot);
    }

    std::array<Host, HostSlots> hosts_{};
    int used_ = 0;
};

// The slot of each host's name, for finding a line's host without trying every
// name. It holds copies of the names, so that it stays valid whatever happens
// to the list while it is used.
class HostIndex
{
public:
    explicit HostIndex(const HostList& hosts)
    {
        slots_.reserve(hosts.Count());
        for (int slot = 0; slot < hosts.Count(); ++slot) {
            names_[static_cast<size_t>(slot)] = hosts[slot].Name;
            slots_.insert(names_[static_cast<size_t>(slot)], slot);
        }
        count_ = hosts.Count();
    }
    HostIndex(const HostIndex&) = delete;
    HostIndex& operator=(const HostIndex&) = delete;

    int Count() const { return count_; }
    int SlotOf(QStringView name) const { return slots_.value(name, -1); }
    const QString& Name(int slot) const { return names_[static_cast<size_t>(slot)]; }

private:
    std::array<QString, HostSlots> names_{};
    QHash<QStringView, int> slots_;
    int count_ = 0;
};

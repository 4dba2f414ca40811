// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small builders shared by the core tests.

#include "core/AppState.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

// Bytes of lines joined and ended by CR LF (ASCII text only).
inline QByteArray CrLfLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

inline QStringList StoredLines(const AppState& state, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << state.History.LineStore[i];
    return lines;
}

inline QStringList UsedHosts(const AppState& state)
{
    QStringList hosts;
    for (const Host& h : state.HostTable)
        hosts << h.Name;
    return hosts;
}

// The class of every host there is, in slot order.
inline QList<qint16> HostClasses(const AppState& state)
{
    QList<qint16> classes;
    for (const Host& h : state.HostTable)
        classes << h.Class;
    return classes;
}

// The class of the host in slot, 0 for a slot no host holds.
inline int ClassAt(const AppState& state, int slot)
{
    return state.HostTable.Has(slot) ? state.HostTable[slot].Class : 0;
}

// A device that takes `limit` bytes and then fails: with -1, or, when `shortWrites`
// is set, by taking nothing more without reporting an error.
class FailDevice : public QIODevice
{
public:
    FailDevice(qint64 limit, bool shortWrites) : limit_(limit), shortWrites_(shortWrites)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QByteArray Written() const { return written_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 room = limit_ - written_.size();
        if (room <= 0)
            return shortWrites_ ? 0 : -1;
        const qint64 n = std::min(room, len);
        written_.append(data, n);
        return n;
    }

private:
    qint64 limit_;
    bool shortWrites_;
    QByteArray written_;
};

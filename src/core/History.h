// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QString>

// Reads the history file into LineStore and HostTable, then host.dat into
// HostClass. Shows at most one message and always returns.
void LoadHistory(AppState& state);

// The host.dat reader (the last step of LoadHistory). A missing host.dat is
// created empty; one that can be neither read nor created is reported and every
// class stays 0.
void ReadHostFile(AppState& state);

// Writes host.dat (every used host slot, in slot order) through a temporary
// file that replaces the old one only when complete. Returns "" on success,
// else a message naming the file; the old file is then left as it was.
QString SaveHostFile(const AppState& state, const DeviceWriter& write = WriteFully);

// The whole of host.dat as SaveHostFile writes it (CP932, CR LF).
QByteArray HostFileBytes(const AppState& state);

// One host.dat line without its CR LF: name, blanks to the next 14-column
// print zone, "|", the class.
QString HostFileLine(const QString& name, int hostClass);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every test may share (the library kelbrin_test_support): a fresh program
// state over a temporary program folder and settings file, and history lines.

#include "core/AppState.h"
#include "toolkit/MemorySurfaces.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// One history line: the host cut or padded to 20 characters, 10 characters not
// read, the date "yyyy/mm/dd", 4 characters not read, and "hh:mm:ss-hh:mm:ss".
QString HistoryLine(const QString& host, const QString& date, const QString& in,
                    const QString& out);
// A well-formed line of host on the given day of September 1996, 10:00 to 10:30.
QString HistoryLine(const QString& host, int day = 1);
// A line of a history file as it lies on disk: ASCII bytes ended by CR LF.
QByteArray HistoryFileLine(const char* host, const char* date, const char* in, const char* out);

struct TestEnv
{
    TestEnv() : state(MakeAppState(msg))
    {
        state->ProgramDir = dir.path();
        // The manual is looked for beside a program in bin/, never in the build.
        state->ExecutableDir = dir.filePath(QStringLiteral("bin"));
        state->SettingsFile = dir.filePath(QStringLiteral("settings.ini"));
    }

    // Writes bytes to a file in the temporary folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

    QByteArray ReadFile(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    tk::MemoryMessageBox msg;
    std::unique_ptr<AppState> state;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One program state for the whole fuzzing run, over a private temporary folder.

#include "core/AppState.h"
#include "toolkit/MemorySurfaces.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <new>

struct FuzzEnv
{
    FuzzEnv() : state(MakeAppState(msg))
    {
        state->ProgramDir = dir.path();
        state->SettingsFile = dir.filePath(QStringLiteral("settings.ini"));
    }

    QString Write(const QString& name, const char* data, size_t size) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(data, static_cast<qint64>(size));
        return path;
    }

    // A fresh state for each input, keeping the folder.
    AppState& Fresh()
    {
        msg.Clear();
        // Rebuilt in place: fresh pages for a new half-megabyte state would cost
        // more than most inputs do.
        AppState* s = state.get();
        s->~AppState();
        new (s) AppState(msg);
        state->ProgramDir = dir.path();
        state->SettingsFile = dir.filePath(QStringLiteral("settings.ini"));
        return *state;
    }

    QTemporaryDir dir;
    tk::MemoryMessageBox msg;
    std::unique_ptr<AppState> state;
};

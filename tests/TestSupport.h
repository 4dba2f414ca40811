// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh program state over a temporary program folder and settings file.

#include "core/AppState.h"
#include "toolkit/MemorySurfaces.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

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

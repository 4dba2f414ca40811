// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"

#include <QString>
#include <QStringList>

// True only for the single argument "-test", exactly as written ("-test " or
// "-TEST" is a normal start). arguments are those after the program's name, as
// the program received them (CommandLineArguments).
bool IsDiagnosticArgument(const QStringList& arguments);

// The arguments after the program's name. Take them before QApplication is
// made: it removes the options it knows (-style fusion), and "-test -style
// fusion" must stay a normal start.
QStringList CommandLineArguments(int argc, const char* const* argv);

// The windowless part of start-up: AppVersion, diagnostic mode and test.txt
// (created empty; a failure is reported and the start goes on without the
// trace), then the settings. arguments as for IsDiagnosticArgument.
void StartUpState(AppState& state, const QStringList& arguments);

// The end-of-diagnostics message text.
QString EndOfDiagnosticsText();

// The executable's folder, or the user's data folder (created) when that folder
// cannot be written or is one of installedDirs, the folders the program is
// installed to: run there by root it would otherwise write into the system.
QString ChooseProgramDir(const QString& executableDir, const QStringList& installedDirs);
// As above with the install folders of this build.
QString ChooseProgramDir(const QString& executableDir);

#pragma once

#include "core/AppState.h"

#include <QString>
#include <QStringList>

// True only for the single argument "-test", exactly as written.
bool IsDiagnosticArgument(const QStringList& arguments);

// The windowless part of start-up: AppVersion, diagnostic mode and test.txt
// (created empty; a failure is reported and the start goes on without the
// trace), then the settings.
void StartUpState(AppState& state, const QStringList& arguments);

// The end-of-diagnostics message text.
QString EndOfDiagnosticsText();

// The executable's folder, or the user's data folder when that folder cannot
// be written (an installed program).
QString ChooseProgramDir(const QString& executableDir);

#pragma once

#include "core/AppState.h"

#include <QString>

// A file beside the program: the program's folder, one separator, the name.
QString ProgramFile(const AppState& state, const QString& name);

// The existing file in dir whose name equals name without regard to letter
// case (the exact name first); dir + name when there is none.
QString FindFileIgnoringCase(const QString& dir, const QString& name);

// host.dat, whatever the case of its name on disk.
QString HostFilePath(const AppState& state);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command's usage and --help, made from its tables.

#include <QString>

namespace report {

// The usage: the command's ways, each option as the parser knows it.
QString UsageText();
// The usage, then every option, view and form with its meaning.
QString HelpText();
// What a usage error ends with: where the whole usage is.
QString TryHelpText();

} // namespace report

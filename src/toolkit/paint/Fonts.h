// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace tk {

// Maps the Windows fonts that the windows name ("ＭＳ ゴシック", "ＭＳ Ｐゴシック",
// FixedSys) to the IPA fonts that Debian installs, once at start-up. The
// application's font is left as the desktop gives it.
void InstallFontSubstitutions();

// A font by its Windows name and point size.
QFont NamedFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

inline QString MsGothic()
{
    return QStringLiteral("ＭＳ ゴシック");
}
inline QString MsPGothic()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}
inline QString FixedSys()
{
    return QStringLiteral("FixedSys");
}

} // namespace tk

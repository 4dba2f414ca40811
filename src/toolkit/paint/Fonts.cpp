// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QStringList>

namespace tk {

void InstallFontSubstitutions()
{
    // Fixed-pitch IPAGothic keeps half-width to full-width at exactly 1:2, so
    // the columns of the host list line up.
    const QStringList gothic = {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                                QStringLiteral("Noto Sans Mono CJK JP")};
    const QStringList pgothic = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                                 QStringLiteral("Noto Sans CJK JP")};
    QFont::insertSubstitutions(MsGothic(), gothic);
    QFont::insertSubstitutions(MsPGothic(), pgothic);
    QFont::insertSubstitutions(FixedSys(), gothic);
    QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"), pgothic);
    // The application's font stays the desktop's: menus, message boxes, tooltips
    // and the file dialogs follow it, while each window names its own.
}

QFont NamedFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    if (family == FixedSys())
        f.setStyleHint(QFont::Monospace);
    return f;
}

} // namespace tk

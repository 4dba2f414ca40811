// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostRows.h"

#include "DialogTexts.h"

// Turns host class numbers into list rows and items; a number without a name becomes its digits
// and one without an item -1, so neither list is indexed outside its range.
QString Host1ClassName(int hostClass)
{
    const QStringList names = Host1ClassNames();
    if (hostClass < 0 || hostClass >= names.size())
        return QString::number(hostClass);
    return names.at(hostClass);
}

QString HostListRow(const QString& name, int hostClass)
{
    return name.left(15) + Host1ClassName(hostClass).left(30);
}

int Host2ItemOf(int hostClass)
{
    return hostClass >= 0 && hostClass < Host2ClassItems().size() ? hostClass : -1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The class name shown in host1's rows; a class without a name (only a
// hand-edited host.dat gives one) shows its number instead.
QString Host1ClassName(int hostClass);

// One row of host1's list: 15 characters of the name, then 30 of the class name.
QString HostListRow(const QString& name, int hostClass);

// The item of host2's class list that stands for the class; -1 when there is none.
int Host2ItemOf(int hostClass);

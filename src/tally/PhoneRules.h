// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The telephone rule sets the program knows: every *.rst of the folders
// searched, each name once, and what was wrong with those left out.

#include "RuleSet.h"
#include "core/AppState.h"

#include <QList>
#include <QString>
#include <QStringList>

// Something wrong in a rule set file, as a compiler says it: "FILE:LINE: what".
struct RuleFileFault
{
    QString File;
    int Line = 0; // 0: the file as a whole
    QString What;

    QString Text() const;
};

struct PhoneRules
{
    // By name, each once: the first folder that holds a name wins.
    QList<RuleSet> Sets;
    // The rule sets left out, and what was worth a word in those read.
    QList<RuleFileFault> Faults;
    QList<RuleFileFault> Warnings;

    const RuleSet* Find(const QString& name) const;
    QStringList Names() const;
};

// The folders searched, in order: the ones named (--rules), the user's rules/ in
// the program's folder (beside host.dat), the one installed with the program
// (share/kelbrin32/rules).
QStringList RuleSetFolders(const AppState& state);

// Reads every *.rst of the folders, in name order within each.
PhoneRules LoadPhoneRules(const QStringList& folders);

// Reads the rule sets of RuleSetFolders into state.Phone. Rule sets that do not
// read are left out, and one message box names each file, line and fault.
void ReloadPhoneRules(AppState& state);

// The faults as the message box shows them ("" for none).
QString RuleFaultsMessage(const QList<RuleFileFault>& faults);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The telephone rule sets the program knows: every *.rst of the folders
// searched, each name once, and what was wrong with those left out.

#include "RuleSet.h"
#include "core/AppState.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Something wrong in a rule set file, as a compiler says it: "FILE:LINE: what".
struct RuleFileFault
{
    QString File;
    int Line = 0; // 0: the file as a whole
    QString What;

    QString Text() const;
};

// A rule set file that does not read: its name, when its name= line read, and
// its faults.
struct BrokenRuleSet
{
    QString File;
    QString Name; // "" when the file names none
    QList<RuleFileFault> Faults;
};

struct PhoneRules
{
    // By name, each once: the first file that holds a name wins (see
    // RuleSetFolders), also when it does not read.
    QList<RuleSet> Sets;
    // The files that do not read; one that holds a name first stands for it, so
    // that its hosts are not priced by another file of that name.
    QList<BrokenRuleSet> Broken;
    // What was worth a word in those read.
    QList<RuleFileFault> Warnings;
    // A name held by more than one file: which file is used, on its name= line.
    QList<RuleFileFault> Duplicates;

    const RuleSet* Find(const QString& name) const;
    // The broken file that holds name (nullptr when a file that reads holds it,
    // or none does).
    const BrokenRuleSet* FindBroken(const QString& name) const;
    QStringList Names() const;
};

// The folders searched, in order: the ones named (--rules), the user's rules/ in
// the program's folder (beside host.dat), the one installed with the program
// (share/kelbrin32/rules).
QStringList RuleSetFolders(const AppState& state);

// The *.rst of a folder as LoadPhoneRules reads them: in the order of their
// names, as their bytes sort ("A.rst" before "a.rst" before "b.rst").
QStringList RuleSetFiles(const QString& folder);

// Reads every *.rst of the folders, in that order.
PhoneRules LoadPhoneRules(const QStringList& folders);

// The folders searched and their rule set files: what the window follows.
QStringList RuleSetPaths(const AppState& state);
// Those as they stand (FilesStamp).
QString RuleFilesStamp(const AppState& state);

// The rule sets as the program last read them, and where their files stood.
struct PhoneRuleSets
{
    std::shared_ptr<const PhoneRules> Rules; // none until read
    QString Stamp;

    const PhoneRules* Get() const { return Rules.get(); }
    // They have been read, and their folders or files changed since.
    bool Changed(const AppState& state) const;
};

// Reads the rule sets of RuleSetFolders, and their stamp. Rule sets that do not
// read are left out; the window's message naming each file, line and fault
// (and each name held twice) is returned for the caller to show ("" for none).
QString ReloadPhoneRules(const AppState& state, PhoneRuleSets& sets);

// The faults and the names held twice as the message box shows them ("" for none).
QString RuleFaultsMessage(const PhoneRules& rules);

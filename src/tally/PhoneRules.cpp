// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhoneRules.h"

#include "core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Gathers the telephone rule sets of several folders into one PhoneRules and words what was wrong
// with them. ReloadPhoneRules drives the rest: RuleSetFolders gives the folders in order of
// precedence, LoadPhoneRules reads them and keeps the first set of each name, and
// RuleFaultsMessage makes one text of the faults. The result replaces state.Phone whole, and the
// user hears of the faults only after that.
QString RuleFileFault::Text() const
{
    const QString file = QDir::toNativeSeparators(File);
    return Line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(Line).arg(What)
                    : QStringLiteral("%1: %2").arg(file, What);
}

// The pointer leads into Sets, so it lasts only while this PhoneRules lives and Sets is not
// changed. An unknown name gives null.
const RuleSet* PhoneRules::Find(const QString& name) const
{
    for (const RuleSet& set : Sets)
        if (set.Name() == name)
            return &set;
    return nullptr;
}

QStringList PhoneRules::Names() const
{
    QStringList names;
    for (const RuleSet& set : Sets)
        names << set.Name();
    return names;
}

QStringList RuleSetFolders(const AppState& state)
{
    QStringList folders = state.ExtraRuleDirs;
    folders << FileInFolder(state.ProgramDir, QStringLiteral("rules"));
    const QString exeDir = state.ExecutableDir.isEmpty() ? QCoreApplication::applicationDirPath()
                                                         : state.ExecutableDir;
    folders << QDir::cleanPath(FileInFolder(exeDir, QStringLiteral("../share/kelbrin32/rules")));
    return folders;
}

namespace {

QList<RuleFileFault> Named(const QString& file, const QList<RuleSetFault>& faults)
{
    QList<RuleFileFault> named;
    for (const RuleSetFault& f : faults)
        named << RuleFileFault{file, f.Line, f.What};
    return named;
}

} // namespace

PhoneRules LoadPhoneRules(const QStringList& folders)
{
    PhoneRules rules;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // A folder that is not there is passed over without a fault.
        if (!dir.exists())
            continue;
        // A folder, a pipe or an unreadable file of that name is named, not skipped:
        // the reader refuses each with its reason.
        const QStringList files = dir.entryList(
            {QStringLiteral("*.rst")},
            QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : files) {
            const QString path = dir.filePath(name);
            const RuleSetReading read = ReadRuleSetFile(path);
            rules.Faults << Named(path, read.Faults);
            // A set with faults does not take its name, so a sound one of the same name in a later
            // folder can still be used.
            if (!read.Rules)
                continue;
            // Kept even when the set is then dropped because its name is already there.
            rules.Warnings << Named(path, read.Warnings);
            if (!rules.Find(read.Rules->Name()))
                rules.Sets << *read.Rules;
        }
    }
    return rules;
}

QString RuleFaultsMessage(const QList<RuleFileFault>& faults)
{
    if (faults.isEmpty())
        return QString();
    QStringList lines;
    // A long list of broken files is cut, so that the box fits on the screen.
    constexpr int shownFaults = 10;
    for (qsizetype i = 0; i < faults.size() && i < shownFaults; ++i)
        lines << faults[i].Text();
    // With 12 faults, ten are shown and this line counts the other 2.
    if (faults.size() > shownFaults)
        lines << QStringLiteral("…ほか %1 件").arg(faults.size() - shownFaults);
    return QStringLiteral("電話料金の規則ファイルに誤りがあります。その規則は使いません。\r\n") +
           lines.join(QStringLiteral("\r\n"));
}

void ReloadPhoneRules(AppState& state)
{
    auto rules = std::make_shared<PhoneRules>(LoadPhoneRules(RuleSetFolders(state)));
    // Worded before the move below, which leaves rules empty.
    const QString message = RuleFaultsMessage(rules->Faults);
    state.Phone = std::move(rules);
    if (!message.isEmpty())
        state.Msg.Show(message, tk::MsgStyle::OkExclamation);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhoneRules.h"

#include "core/LoadReason.h"
#include "core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

// Gathers the rule set files of several folders into one PhoneRules and words what was wrong with
// them. ReloadPhoneRules drives it: RuleSetFolders gives the folders, LoadPhoneRules reads their
// files into lists, and RuleFaultsMessage turns the faults into message text. Folder order, then
// the byte order of the file names, decides which file holds a name. The same folders and files
// feed RuleFilesStamp, which PhoneRuleSets::Changed compares with the stamp kept at the last
// reload.
QString RuleFileFault::Text() const
{
    const QString file = QDir::toNativeSeparators(File);
    // One arg() call fills all the places in a single pass, so a "%1" inside a file name or a
    // fault stays as it is.
    return Line > 0 ? QStringLiteral("%1:%2: %3").arg(file, QString::number(Line), What)
                    : QStringLiteral("%1: %2").arg(file, What);
}

// The pointer leads into Sets, so it holds only while this PhoneRules lives and Sets is not
// altered. Names compare with case.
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
    // cleanPath takes the ".." out of the text: from /usr/bin the folder is
    // /usr/share/kelbrin32/rules.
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

const BrokenRuleSet* PhoneRules::FindBroken(const QString& name) const
{
    // LoadPhoneRules leaves Name empty in a broken file that names nothing or lost its name to an
    // earlier one; an empty name would match such an entry.
    if (name.isEmpty())
        return nullptr;
    for (const BrokenRuleSet& broken : Broken)
        if (broken.Name == name)
            return &broken;
    return nullptr;
}

QStringList RuleSetFiles(const QString& folder)
{
    const QDir dir(folder);
    // A folder that does not exist counts as one without rule sets, not as a fault.
    if (!dir.exists())
        return {};
    // A folder, a pipe or an unreadable file of that name is named, not skipped:
    // the reader refuses each with its reason.
    QStringList files =
        dir.entryList({QStringLiteral("*.rst")},
                      QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    // Byte order of the names, whatever the locale.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFile::encodeName(a) < QFile::encodeName(b);
    });
    for (QString& name : files)
        name = dir.filePath(name);
    return files;
}

PhoneRules LoadPhoneRules(const QStringList& folders)
{
    PhoneRules rules;
    // Who holds each name: its file and its name= line.
    QHash<QString, std::pair<QString, int>> holders;
    for (const QString& folder : folders) {
        for (const QString& path : RuleSetFiles(folder)) {
            const RuleSetReading read = ReadRuleSetFile(path);
            if (!read.Name.isEmpty()) {
                const auto held = holders.constFind(read.Name);
                if (held != holders.cend()) {
                    // The fault sits on the name= line of the file that is used and mentions the
                    // later one in its text.
                    rules.Duplicates
                        << RuleFileFault{held->first, held->second,
                                         QStringLiteral("rule set \"%1\" also in %2; %3 is used")
                                             .arg(read.Name, QDir::toNativeSeparators(path),
                                                  QDir::toNativeSeparators(held->first))};
                } else {
                    // The name is taken before read.Rules is looked at. If a broken a.rst and then
                    // a good b.rst both name X, a.rst keeps X, b.rst goes to Duplicates and not to
                    // Sets, and FindBroken("X") answers with a.rst.
                    holders.insert(read.Name, {path, read.NameLine});
                }
            }
            const bool first = !read.Name.isEmpty() && holders.value(read.Name).first == path;
            if (!read.Rules) {
                rules.Broken << BrokenRuleSet{path, first ? read.Name : QString(),
                                              Named(path, read.Faults)};
                continue;
            }
            // Warnings are kept also for a file that reads but whose name another file holds.
            rules.Warnings << Named(path, read.Warnings);
            if (first)
                rules.Sets << *read.Rules;
        }
    }
    return rules;
}

QString RuleFaultsMessage(const PhoneRules& rules)
{
    QStringList parts;
    const auto listed = [](const QList<RuleFileFault>& faults) {
        return ListedInMessage(faults, [](const RuleFileFault& f) { return f.Text(); });
    };
    // Every fault of the broken files, in the order they were read.
    QList<RuleFileFault> faults;
    for (const BrokenRuleSet& broken : rules.Broken)
        faults << broken.Faults;
    if (!faults.isEmpty())
        parts << QStringLiteral(
                     "電話料金の規則ファイルに誤りがあります。その規則は使いません。\r\n") +
                     listed(faults);
    if (!rules.Duplicates.isEmpty())
        parts << QStringLiteral(
                     "同じ名前の規則ファイルがあります。先に見つかったファイルを使います。\r\n") +
                     listed(rules.Duplicates);
    return parts.join(QStringLiteral("\r\n\r\n"));
}

QStringList RuleSetPaths(const AppState& state)
{
    QStringList paths;
    // The folder itself is listed beside its files, even when it is missing or holds none.
    for (const QString& folder : RuleSetFolders(state))
        paths << folder << RuleSetFiles(folder);
    return paths;
}

QString RuleFilesStamp(const AppState& state)
{
    return FilesStamp(RuleSetPaths(state));
}

bool PhoneRuleSets::Changed(const AppState& state) const
{
    // Before the first read there is nothing to be out of date, so the answer is false and no
    // stamp is taken.
    return Rules && RuleFilesStamp(state) != Stamp;
}

QString ReloadPhoneRules(const AppState& state, PhoneRuleSets& sets)
{
    // The stamp comes before the reading: a file changed in between then differs from it, and
    // Changed can notice. Taken afterwards, the stamp would already include a change the rules
    // lack.
    sets.Stamp = RuleFilesStamp(state);
    auto rules = std::make_shared<PhoneRules>(LoadPhoneRules(RuleSetFolders(state)));
    QString message = RuleFaultsMessage(*rules);
    // The message has to be built before this move empties rules. A shared_ptr copied earlier
    // keeps the old sets alive; a raw pointer from Get() does not.
    sets.Rules = std::move(rules);
    return message;
}

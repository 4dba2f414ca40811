// SPDX-License-Identifier: GPL-3.0-or-later
#include "Paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

// Turns folders and names into the paths the program opens, and tells whether files have changed
// or coincide. FileInFolder does the joining for the lookups, and FindFileIgnoringCase adds a
// search by letter case that HostFilePath and HelpCandidates use. Overrides in AppState go before
// the folder search. Nothing is cached: each call asks the file system again, so an answer holds
// only for that moment.
QString FileInFolder(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name;
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

QString ProgramFile(const AppState& state, const QString& name)
{
    return FileInFolder(state.ProgramDir, name);
}

QString FindFileIgnoringCase(const QString& dir, const QString& name)
{
    const QString exact = FileInFolder(dir, name);
    if (QFileInfo::exists(exact))
        return exact;
    // An empty dir searches the current folder, yet the result is built from dir itself and so
    // stays a bare name.
    const QDir folder(dir.isEmpty() ? QStringLiteral(".") : dir);
    // Sorted by name, so that which of HOST.DAT and Host.dat wins does not depend on the order the
    // folder stores them in.
    const QStringList entries = folder.entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return FileInFolder(dir, entry);
    }
    // No match still gives a path, which a caller can test, name in a message or create.
    return exact;
}

QString HostFilePath(const AppState& state)
{
    if (!state.HostFileOverride.isEmpty())
        return state.HostFileOverride;
    return FindFileIgnoringCase(state.ProgramDir, QStringLiteral("host.dat"));
}

bool ExistsButIsNotAFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

// The manual's folder as installed, relative to the folder of the executables.
#ifndef KELBRIN_MANUAL_FROM_BINDIR
#define KELBRIN_MANUAL_FROM_BINDIR "../share/doc/kelbrin32-tally/manual"
#endif

QStringList HelpCandidates(const AppState& state)
{
    const QString exeDir = state.ExecutableDir.isEmpty() ? QCoreApplication::applicationDirPath()
                                                         : state.ExecutableDir;
    const QString contents = QStringLiteral("index.html");
    // With the default macro and exeDir /usr/bin, the last entry becomes
    // /usr/share/doc/kelbrin32-tally/manual/index.html.
    return {
        FindFileIgnoringCase(state.ProgramDir, QStringLiteral("kelbrin32.HLP")),
        FileInFolder(FileInFolder(exeDir, QStringLiteral("manual")), contents),
        QDir::cleanPath(FileInFolder(
            FileInFolder(exeDir, QStringLiteral(KELBRIN_MANUAL_FROM_BINDIR)), contents)),
    };
}

QString FindHelpFile(const AppState& state)
{
    const QStringList candidates = HelpCandidates(state);
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString FilesStamp(const QStringList& paths)
{
    QString stamp;
    for (const QString& path : paths) {
        struct stat st
        {};
        stamp += path;
        // stat follows links, so the stamp tells of the target; a path it fails on gets "-", which
        // differs from any stamp with figures.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
            stamp += QStringLiteral(":-\n");
            continue;
        }
        stamp += QStringLiteral(":%1:%2:%3.%4:%5.%6")
                     .arg(static_cast<quint64>(st.st_ino))
                     .arg(static_cast<qint64>(st.st_size))
                     .arg(static_cast<qint64>(st.st_mtim.tv_sec))
                     .arg(static_cast<qint64>(st.st_mtim.tv_nsec))
                     .arg(static_cast<qint64>(st.st_ctim.tv_sec))
                     .arg(static_cast<qint64>(st.st_ctim.tv_nsec));
        // An edit within one clock tick keeps the times: the bytes tell it.
        constexpr qint64 DigestedBytes = 1 << 20;
        // The type is tested before opening, since opening a pipe could block. A file of 1,048,577
        // bytes gets no digest and is told by its inode, size and times alone.
        if (S_ISREG(st.st_mode) && st.st_size <= DigestedBytes) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                stamp +=
                    u':' + QString::fromLatin1(QCryptographicHash::hash(file.read(DigestedBytes),
                                                                        QCryptographicHash::Sha1)
                                                   .toHex());
        }
        stamp += u'\n';
    }
    return stamp;
}

bool SameFile(const QString& a, const QString& b)
{
    // Two empty names would compare equal below, though neither names a file.
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath())
        return true;
    struct stat sa
    {};
    struct stat sb
    {};
    // Inode numbers are unique only within one device, so both must agree.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

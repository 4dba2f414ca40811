// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the bad-input tests share: the user's files as they lie on disk, the
// monthly summary over in-memory surfaces, and folders that refuse writing.

#include "TestSupport.h"
#include "views/Monthly.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

// The TSV form of a grid: every row, its cells joined by TAB, each row ended by LF.
inline QString GridTsv(const tk::MemoryGrid& grid)
{
    QString out;
    for (const QStringList& row : grid.Rows_())
        out += row.join(u'\t') + u'\n';
    return out;
}

// The report's TSV rows as the summary's rows: cells joined by "|", each row's
// kind left out (a class, the fee, the totals, no data; an empty row none) and
// the totals named as the window pads them; empty rows left out.
inline QStringList TsvRows(const QByteArray& out)
{
    static const QStringList kinds{QStringLiteral("class"), QStringLiteral("fee"),
                                   QStringLiteral("total"), QStringLiteral("noData"), QString()};
    QStringList rows;
    for (const QString& line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList cells = line.split(u'\t');
        const QString kind = cells.takeFirst();
        if (!kinds.contains(kind))
            return {QStringLiteral("a row of kind ") + kind};
        if (kind == QStringLiteral("total"))
            cells[0].prepend(QString(12, u' '));
        const QString row = cells.join(u'|');
        if (row != QStringLiteral("|||"))
            rows << row;
    }
    return rows;
}

// Every entry below a folder with its content (or its kind), so that a test
// can show that nothing on disk was lost or changed.
inline QMap<QString, QByteArray> DiskImage(const QString& root)
{
    QMap<QString, QByteArray> image;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            image[name] = "<link>" + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            image[name] = "<folder>";
        else if (!info.isFile())
            image[name] = "<special>";
        else {
            QFile f(path);
            image[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        }
    }
    return image;
}

// The main window's controls as plain objects.
struct MemoryMain : MemoryMainWindow
{
    explicit MemoryMain(const QString& year = QStringLiteral("1996"),
                        const QString& month = QStringLiteral("09"))
    {
        Label1.SetText(year);
        Label3.SetText(month);
        Ui.TariffSetting = qint16(0);
        Ui.DamagedLine = [this](int index) { Damaged << index; };
    }
    // The non-empty rows of the grid, each as its cells joined by "|".
    QStringList Rows() const
    {
        QStringList rows;
        for (const QStringList& row : Grid1.Rows_()) {
            const QString joined = row.join(u'|');
            if (joined != QStringLiteral("|||"))
                rows << joined;
        }
        return rows;
    }

    QList<int> Damaged;
};

// Small file systems of our own (a full one, a read-only one) need a mount
// namespace: one is made for the whole test process when the system allows it.
inline bool PrivateMounts()
{
    if (unshare(CLONE_NEWNS) != 0)
        return false;
    // Our mounts must not show outside this process.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A tmpfs of `kilobytes` at dir; with files, they are written first and the
// file system then made read-only. False when mounting is not allowed.
inline bool MountTmpfs(const QString& dir, int kilobytes,
                       const QMap<QString, QByteArray>& files = {}, bool readOnly = false)
{
    QDir().mkpath(dir);
    const QByteArray where = QFile::encodeName(dir);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (mount("none", where.constData(), "tmpfs", 0, options.constData()) != 0)
        return false;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(QDir(dir).filePath(it.key()));
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return false;
    }
    if (readOnly)
        return mount("none", where.constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                     options.constData()) == 0;
    return true;
}

inline void Unmount(const QString& dir)
{
    umount2(QFile::encodeName(dir).constData(), MNT_DETACH);
}

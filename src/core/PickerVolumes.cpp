// SPDX-License-Identifier: GPL-3.0-or-later
#include "PickerVolumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

// Lists the mounted volumes through QStorageInfo and does the path arithmetic of the picker.
// OrderVolumes turns raw roots into a list fit to show, and VolumeOf finds which root a path lies
// under. Both work on plain strings without touching the disk.
QStringList SystemVolumes::Roots() const
{
    QStringList roots;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& v : volumes)
        roots << v.rootPath();
    return roots;
}

QString SystemVolumes::Label(const QString& root) const
{
    return QStorageInfo(root).name();
}

bool SystemVolumes::IsReady(const QString& root) const
{
    const QStorageInfo info(root);
    return info.isValid() && info.isReady() && QFileInfo(root).isReadable() && QDir(root).exists();
}

QStringList OrderVolumes(const QStringList& roots)
{
    QStringList others;
    bool hasRoot = false;
    for (const QString& r : roots) {
        if (r == QLatin1String("/"))
            hasRoot = true;
        else if (!r.isEmpty())
            others << r;
    }
    std::sort(others.begin(), others.end());
    // std::unique drops only neighbouring equals, so the sort has to come first.
    others.erase(std::unique(others.begin(), others.end()), others.end());
    if (hasRoot)
        others.prepend(QStringLiteral("/"));
    return others;
}

QString VolumeOf(const QStringList& roots, const QString& path)
{
    QString best;
    for (const QString& r : roots) {
        // The added slash keeps "/mnt/a" from claiming "/mnt/ab"; "/" is tested apart because it
        // would become "//".
        const bool holds = r == QLatin1String("/")
                               ? path.startsWith(r)
                               : path == r || path.startsWith(r + QLatin1Char('/'));
        // For "/mnt/a/x", "/mnt/a" (6 characters) replaces "/" (1).
        if (holds && r.size() > best.size())
            best = r;
    }
    return best;
}

QString PickerFilePath(const QString& folder, const QString& fileName)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryWatch.h"

#include <QDir>
#include <QFileInfo>

// Merges file notices, folder notices and timer ticks into one Changed signal; Watch swaps the set
// of paths, and Rewatch adds missing watches then and after each notice, though not on a tick.
HistoryWatch::HistoryWatch(QObject* parent) : QObject(parent)
{
    poll_.setInterval(PollMs);
    connect(&poll_, &QTimer::timeout, this, &HistoryWatch::Changed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        Rewatch();
        emit Changed();
    });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        Rewatch();
        emit Changed();
    });
}

void HistoryWatch::Watch(const QString& path, const QStringList& also)
{
    // The same paths given again leave the running timer alone, as a restart would put off its
    // next tick.
    if (path == path_ && also == also_ && (path.isEmpty() || poll_.isActive()))
        return;
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    path_ = path;
    also_ = also;
    if (path_.isEmpty()) {
        poll_.stop();
        return;
    }
    Rewatch();
    poll_.start();
}

void HistoryWatch::Rewatch()
{
    if (path_.isEmpty())
        return;
    const QStringList files = watcher_.files();
    const QStringList folders = watcher_.directories();
    QStringList add;
    QStringList paths = also_;
    paths << path_;
    for (const QString& path : std::as_const(paths)) {
        const QFileInfo file(path);
        if (file.isDir()) {
            if (!folders.contains(path))
                add << path;
            continue;
        }
        // The folder is watched even while the file is missing, so that the file's creation gives
        // a notice.
        if (!folders.contains(file.absolutePath()) && file.dir().exists())
            add << file.absolutePath();
        if (!files.contains(path) && file.exists())
            add << path;
    }
    // The watched folders were listed before the loop, so /a/x and /a/y both add an unwatched /a.
    add.removeDuplicates();
    if (!add.isEmpty())
        watcher_.addPaths(add);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryWatch.h"

#include <QDir>
#include <QFileInfo>

// Merges file, folder and timer signals into Changed, which can fire when nothing was altered. On
// a file or folder notice Rewatch runs before Changed, so a replaced file is watched again before
// listeners look at it.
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

void HistoryWatch::Watch(const QString& path)
{
    // Repeating the current path returns early, so the timer's running interval is not restarted.
    if (path == path_ && (path.isEmpty() || poll_.isActive()))
        return;
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    path_ = path;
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
    const QFileInfo file(path_);
    // Adds only what exists and is not yet watched, so repeated calls are harmless.
    if (!watcher_.directories().contains(file.absolutePath()) && file.dir().exists())
        watcher_.addPath(file.absolutePath());
    if (!watcher_.files().contains(path_) && file.exists())
        watcher_.addPath(path_);
}

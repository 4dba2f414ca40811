// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells when the history file may have changed: at once where the file system
// gives notice (inotify), and every two seconds in any case (network file
// systems give none). It says only that something may have changed;
// AppendHistory finds out what.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class HistoryWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int PollMs = 2000;

    explicit HistoryWatch(QObject* parent = nullptr);
    // Watches the file at path; "" stops watching.
    void Watch(const QString& path);
    QString Path() const { return path_; }

signals:
    void Changed();

private:
    // An editor or a rotation replaces the file, which drops its watch: the
    // folder's watch sees the new one, and the file is watched again.
    void Rewatch();

    QFileSystemWatcher watcher_;
    QTimer poll_;
    QString path_;
};

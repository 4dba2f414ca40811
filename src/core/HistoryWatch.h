// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells when the history file, or a file read with it (host.dat, phone.dat, the
// rule sets), may have changed: at once where the file system gives notice
// (inotify), and every two seconds in any case (network file systems give
// none). It says only that something may have changed; the follower finds out
// what.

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
    // Watches the file at path, and the files and folders of also; "" stops watching.
    void Watch(const QString& path, const QStringList& also = {});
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
    QStringList also_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the history-file picker needs of the file system's volumes, behind a
// seam so that a test can offer volumes that are not ready.

#include <QString>
#include <QStringList>

class VolumeSource
{
public:
    virtual ~VolumeSource() = default;
    // Root paths of the mounted volumes, in any order.
    virtual QStringList Roots() const = 0;
    // The name shown beside a root ("" for none).
    virtual QString Label(const QString& root) const = 0;
    // False when the volume cannot be read now (no medium, no permission).
    virtual bool IsReady(const QString& root) const = 0;
};

// The machine's mounted volumes.
class SystemVolumes : public VolumeSource
{
public:
    QStringList Roots() const override;
    QString Label(const QString& root) const override;
    bool IsReady(const QString& root) const override;
};

// "/" first, then the other roots sorted; duplicates dropped.
QStringList OrderVolumes(const QStringList& roots);

// The root among roots that holds path (the longest matching one); "" if none.
QString VolumeOf(const QStringList& roots, const QString& path);

// The full path of a file clicked in a folder: one separator between them.
QString PickerFilePath(const QString& folder, const QString& fileName);

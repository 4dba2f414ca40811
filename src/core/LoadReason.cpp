// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadReason.h"

#include <QDir>
#include <QFileInfo>

// Turns a failed open into a LoadReason, and reasons and paths into display text. OpenFailure
// works after the fact, from the QFile's stored error and the file system's present state, so it
// must run before that error is reset.
QString LoadReasonText(LoadReason reason)
{
    switch (reason) {
    case LoadReason::None:
        return QString();
    case LoadReason::NoSuchFile:
        return QStringLiteral("no such file");
    case LoadReason::PermissionDenied:
        return QStringLiteral("permission denied");
    case LoadReason::NotAPlainFile:
        return QStringLiteral("not a plain file");
    case LoadReason::NoFileHandle:
        return QStringLiteral("no free file handle");
    case LoadReason::TooManyLines:
        return QStringLiteral("more than 10,000 lines");
    case LoadReason::LinesTooLong:
        return QStringLiteral("lines too long");
    case LoadReason::ReadFailed:
        return QStringLiteral("read error");
    case LoadReason::TraceFailed:
        return QStringLiteral("cannot write test.txt");
    case LoadReason::CreateFailed:
        return QStringLiteral("cannot create the file");
    }
    // Reached only by a value outside the enumerators, since each has its case.
    return QString();
}

LoadReason OpenFailure(const QFile& file)
{
    // Tested first because it does not depend on the path: an existing, readable file would
    // otherwise end as ReadFailed.
    if (file.error() == QFileDevice::ResourceError)
        return LoadReason::NoFileHandle;
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return LoadReason::NoSuchFile;
    if (!info.isReadable())
        return LoadReason::PermissionDenied;
    return LoadReason::ReadFailed;
}

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

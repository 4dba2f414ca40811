// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFile.h"

#include "LoadReason.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

bool WriteFully(QIODevice& device, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString SaveOrExplain(const QString& what, const QString& path, QByteArrayView bytes,
                      const DeviceWriter& write)
{
    QString why;
    if (SaveFileAtomically(path, bytes, write, &why))
        return QString();
    return QStringLiteral(u"%1「%2」を保存できませんでした。ファイルは以前の内容のままです。\r\n%3")
        .arg(what, ShownPath(path), why);
}

bool SaveFileAtomically(const QString& path, QByteArrayView bytes, const DeviceWriter& write,
                        QString* why)
{
    QSaveFile file(path);
    const auto failed = [&] {
        if (why) {
            // A folder is named as the system names it, not in Qt's own words.
            *why = QFileInfo(path).isDir() ? QString::fromLocal8Bit(std::strerror(EISDIR))
                                           : file.errorString();
            if (why->isEmpty())
                *why = QString::fromLocal8Bit(std::strerror(EIO));
        }
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    // A write that only partly succeeds is not latched by QSaveFile, and commit()
    // would then replace the old file with a cut-off one.
    if (!write(file, bytes) || !file.flush()) {
        file.cancelWriting();
        return failed();
    }
    return file.commit() || failed();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFile.h"

#include <QSaveFile>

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

bool SaveFileAtomically(const QString& path, QByteArrayView bytes, const DeviceWriter& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A write that only partly succeeds is not latched by QSaveFile, and commit()
    // would then replace the old file with a cut-off one.
    if (!write(file, bytes) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

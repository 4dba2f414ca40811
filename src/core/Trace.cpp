// SPDX-License-Identifier: GPL-3.0-or-later
#include "Trace.h"

#include "TextFile.h"

#include <QFile>

bool AppendTrace(const AppState& state, const QString& text)
{
    if (state.TracePath.isEmpty())
        return false;
    // Opened and closed for every line, so that each line is on disk at once.
    QFile file(state.TracePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes = EncodeCp932(text);
    bytes += "\r\n";
    const bool written = WriteFully(file, bytes);
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool AppendTraceNumber(const AppState& state, qint64 value)
{
    // The blank before the digits is the sign's place, as numbers print.
    const QString digits = QString::number(value);
    return AppendTrace(state, (value < 0 ? QString() : QStringLiteral(" ")) + digits +
                                  QStringLiteral(" "));
}

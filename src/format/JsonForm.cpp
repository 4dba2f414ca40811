// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace format {

// Writes the record from TableRecord as indented JSON, its keys sorted by name, not column order.
QString JsonForm(const Table& t)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(TableRecord(t))).toJson(QJsonDocument::Indented));
}

} // namespace format

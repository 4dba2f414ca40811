// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace format {

// Wraps the table's record in an indented JSON document; the schema number goes in last, replacing
// any "schema" already there.
QString JsonForm(const Table& t)
{
    QVariantMap record = TableRecord(t);
    record.insert(QStringLiteral("schema"), JsonSchema);
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(record)).toJson(QJsonDocument::Indented));
}

} // namespace format

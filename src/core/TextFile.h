#pragma once

// Text files in the system's code page (CP932).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Invalid bytes become replacement characters; never fails.
QString DecodeCp932(QByteArrayView bytes);
QByteArray EncodeCp932(const QString& text);

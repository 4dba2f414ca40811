// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tk {

// The application's title on every message box.
inline QString AppTitle()
{
    return QStringLiteral("Kelbrin32 Tally");
}

enum class MsgStyle
{
    Ok,                     // OK alone, no icon
    OkExclamation,          // OK with the exclamation icon
    OkCancelQuestion,       // OK and Cancel with the question icon
    RetryCancelExclamation, // Retry and Cancel with the exclamation icon
};

enum class MsgAnswer
{
    Ok,
    Cancel,
    Retry
};

// A message box; returns the button pressed. The Qt implementation shows a real
// box; tests and the report command answer it from memory.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual MsgAnswer Show(const QString& text, MsgStyle style) = 0;
};

} // namespace tk

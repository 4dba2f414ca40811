// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/MessageBox.h"

namespace tk {

// A real message box over the active window. Tests give AppState a
// MemoryMessageBox instead, which answers without showing anything.
class QtMessageBox : public MessageBox
{
public:
    MsgAnswer Show(const QString& text, MsgStyle style) override;
};

// CR LF and lone CRs as line breaks for display.
QString DisplayText(const QString& text);

} // namespace tk

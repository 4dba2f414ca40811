// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/SaveDialog.h"

class QWidget;

namespace tk {

// The desktop's save dialog over the active window; it asks before replacing a
// file and adds the chosen type's extension to a name typed without one.
class QtSaveDialog : public SaveDialog
{
public:
    std::optional<SaveChoice> Ask(const QString& title, const QString& suggested,
                                  const QStringList& types) override;
};

// The dialog the program's windows use: the state's test hook, else the desktop's.
SaveDialog& DesktopSaveDialog(SaveDialog* hook);

} // namespace tk

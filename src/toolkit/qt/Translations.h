// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tk {

// Installs Qt's own Japanese texts (the standard buttons キャンセル, 再試行 and the
// like) from qtbase_ja.qm in folder, Qt's translations folder when folder is "".
// The whole interface is Japanese, so this holds whatever the user's locale.
// False when the file is missing or unreadable: Qt's English texts then stay.
bool InstallQtTranslations(const QString& folder = QString());

} // namespace tk

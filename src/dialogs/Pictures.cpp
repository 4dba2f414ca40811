// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

// Outside any namespace, as Q_INIT_RESOURCE requires; a static library drops
// its resources unless something calls this.
static void LoadPictureResources()
{
    Q_INIT_RESOURCE(dialogs);
}

QPixmap SplashPicture()
{
    LoadPictureResources();
    return QPixmap(QStringLiteral(":/kelbrin32/splash.bmp"));
}

QIcon ProgramIcon()
{
    LoadPictureResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/kelbrin32/kelbrin32.png"));
    icon.addFile(QStringLiteral(":/kelbrin32/kelbrin32-64.png"));
    return icon;
}

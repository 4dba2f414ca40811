// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures built into the program.
QPixmap SplashPicture();
QIcon ProgramIcon();

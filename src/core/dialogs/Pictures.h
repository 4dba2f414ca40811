#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures built into the program.
QPixmap SplashPicture();
QIcon ProgramIcon();

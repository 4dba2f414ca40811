// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AppState.h"
#include "core/StartUp.h"
#include "dialogs/Pictures.h"
#include "dialogs/splash.h"
#include "mainwin/mainform.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/QtMessageBox.h"
#include "toolkit/qt/Translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QStringList arguments = CommandLineArguments(argc, argv);
    QApplication app(argc, argv);
    tk::InstallQtTranslations();
    // Ties the windows to the desktop entry (its icon and name) under Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kelbrin.Kelbrin32Tally"));
    tk::InstallFontSubstitutions();
    QApplication::setWindowIcon(ProgramIcon());

    tk::QtMessageBox msg;
    const std::unique_ptr<AppState> state = MakeAppState(msg);
    state->ProgramDir = ChooseProgramDir(QCoreApplication::applicationDirPath());
    // KELBRIN_TODAY=YYYY-MM-DD opens the main window on that month instead of
    // today's (make demo shows the sample data's May 1996 this way).
    state->FixedToday = QDate::fromString(qEnvironmentVariable("KELBRIN_TODAY"), Qt::ISODate);
    StartUpState(*state, arguments);
    // Shown without waiting; it closes itself after five seconds.
    splash startPicture(*state);
    startPicture.Load();
    startPicture.show();

    // Not deleted on close: a scan that is still running when the window closes
    // finishes on it before exec() returns.
    mainform form(*state);
    form.Load();
    if (form.EndRequested())
        return 0;
    // The main window is an ordinary application window, not run modally. The
    // program ends when it has closed and the start-up picture has gone too.
    QApplication::setQuitOnLastWindowClosed(false);
    const auto quitWhenAllGone = [&] {
        if (!form.isVisible() && !startPicture.isVisible())
            QCoreApplication::quit();
    };
    QObject::connect(&form, &QDialog::finished, &app, quitWhenAllGone);
    QObject::connect(&startPicture, &QDialog::finished, &app, quitWhenAllGone);
    form.show();
    // The main window came up after it: the picture goes back on top.
    if (startPicture.isVisible())
        startPicture.raise();
    QApplication::exec();
    return 0;
}

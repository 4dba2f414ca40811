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

namespace {

// A diagnostic run: the start-up picture, then the main window's load step,
// which reads the files as a start does, writes the trace and ends the run
// with its message before the window shows.
int RunDiagnostics(AppState& state)
{
    splash startPicture(state);
    startPicture.Load();
    startPicture.show();
    mainform form(state);
    form.Load();
    return 0;
}

} // namespace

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
    if (state->TestMode == Diagnostics::On)
        return RunDiagnostics(*state);

    // Start-up, first: what the main window needs to show. It is made, laid out
    // and placed (its load step) and shown at once; the files wait for it.
    // Not deleted on close: a scan that is still running when the window closes
    // finishes on it before exec() returns.
    mainform form(*state);
    form.ReadFilesOnceShown();
    form.Load();
    form.show();
    // Then, once it shows: at its first activation the tariff system's check,
    // the history with host.dat and phone.dat, and the rule sets, each with its
    // messages, before the month is first shown; and once it is on the screen
    // the start-up picture over it, unless one of those messages is up (the
    // picture would hide it). The picture closes itself after five seconds, or
    // at once when a message box or dialog comes up.
    splash startPicture(*state);
    startPicture.ShowOnceExposed(form);

    // The main window is an ordinary application window, not run modally. The
    // program ends when it has closed and the start-up picture has gone too.
    QApplication::setQuitOnLastWindowClosed(false);
    const auto quitWhenAllGone = [&] {
        if (!form.isVisible() && !startPicture.isVisible())
            QCoreApplication::quit();
    };
    QObject::connect(&form, &QDialog::finished, &app, quitWhenAllGone);
    QObject::connect(&startPicture, &QDialog::finished, &app, quitWhenAllGone);
    QApplication::exec();
    return 0;
}

#include "core/AppState.h"
#include "core/StartUp.h"
#include "mainwin/mainform.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/QtMessageBox.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tk::InstallFontSubstitutions();

    tk::QtMessageBox msg;
    const std::unique_ptr<AppState> state = MakeAppState(msg);
    state->ProgramDir = ChooseProgramDir(QCoreApplication::applicationDirPath());
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    StartUpState(*state, arguments);
    // shows splash

    // Not deleted on close: a scan that is still running when the window closes
    // finishes on it before exec() returns.
    mainform form(*state);
    form.Load();
    if (form.EndRequested())
        return 0;
    form.exec();
    return 0;
}

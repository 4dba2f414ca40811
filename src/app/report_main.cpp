// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StartUp.h"
#include "report/Report.h"
#include "toolkit/paint/Fonts.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Text forms need no display and no GUI start-up; a picture is drawn with
    // QPainter, offscreen unless a platform is asked for.
    const ReportCommand command(arguments);
    const bool picture = command.WantsPicture();
    std::unique_ptr<QCoreApplication> app;
    if (picture) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        tk::InstallFontSubstitutions();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    ReportEnvironment env{ChooseProgramDir(QCoreApplication::applicationDirPath()), QString()};
    env.OutIsTerminal = isatty(STDOUT_FILENO) != 0;
    // KELBRIN_TODAY=YYYY-MM-DD stands for today, as for the program.
    env.Today = QDate::fromString(qEnvironmentVariable("KELBRIN_TODAY"), Qt::ISODate);
    const ReportOutput out = command.Run(env);
    std::fwrite(out.Out.constData(), 1, static_cast<size_t>(out.Out.size()), stdout);
    std::fwrite(out.Err.constData(), 1, static_cast<size_t>(out.Err.size()), stderr);
    return out.ExitCode;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StartUp.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ReportOutput out =
        RunReport(app.arguments().mid(1),
                  {ChooseProgramDir(QCoreApplication::applicationDirPath()), QString()});
    std::fwrite(out.Out.constData(), 1, static_cast<size_t>(out.Out.size()), stdout);
    std::fwrite(out.Err.constData(), 1, static_cast<size_t>(out.Err.size()), stderr);
    return out.ExitCode;
}

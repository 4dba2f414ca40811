// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUp.h"

#include "Paths.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

// Decides how a run starts: from the arguments, whether it is a diagnostic one, and from the
// executable's folder, where the program keeps its files. StartUpState builds the trace path from
// ProgramDir, so that has to be set before it is called.
bool IsDiagnosticArgument(const QStringList& arguments)
{
    return arguments.size() == 1 && arguments.front() == QStringLiteral("-test");
}

QStringList CommandLineArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void StartUpState(AppState& state, const QStringList& arguments)
{
    // The project's version, set once in CMakeLists.txt.
    state.AppVersion = QStringLiteral(KELBRIN_VERSION);
    if (IsDiagnosticArgument(arguments)) {
        // Set before LoadSettings, which writes its trace lines only in this mode.
        state.TestMode = Diagnostics::On;
        state.TracePath = ProgramFile(state, QStringLiteral("test.txt"));
        QFile trace(state.TracePath);
        // The type check comes first, since opening a pipe for writing could block the start.
        // Truncating drops the trace of an earlier run, and the file is closed again at the end of
        // this block, before lines are appended.
        if (ExistsButIsNotAFile(state.TracePath) ||
            !trace.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Without its trace a diagnostic run tells nobody anything: start normally.
            state.Msg.Show(QStringLiteral(u"診断記録ファイル「%1」を作成できません。診断モードを"
                                          u"取りやめ、通常どおり起動します。")
                               .arg(QDir::toNativeSeparators(state.TracePath)),
                           tk::MsgStyle::Ok);
            state.TestMode = Diagnostics::Off;
        }
    }
    LoadSettings(state);
}

QString EndOfDiagnosticsText()
{
    return QStringLiteral(u"テスト終了しました。テスト結果はTEST.TXTに保存されています") +
           QChar(u'\r') + QChar(u'\r') + QStringLiteral(u"結果を作者までメールしてください") +
           u'(' + QStringLiteral(KELBRIN_CONTACT) + u')';
}

QString ChooseProgramDir(const QString& executableDir, const QStringList& installedDirs)
{
    const QFileInfo info(executableDir);
    // Canonical paths resolve links, so a folder reached through a link still counts as installed.
    // The result is empty for a folder that does not exist; without the emptiness test below, two
    // missing folders would compare equal.
    const QString canonical = info.canonicalFilePath();
    const bool installed =
        !canonical.isEmpty() &&
        std::any_of(installedDirs.begin(), installedDirs.end(), [&](const QString& dir) {
            return QFileInfo(dir).canonicalFilePath() == canonical;
        });
    if (!installed && info.isDir() && info.isWritable())
        return executableDir;
    const QString dataDir =
        FileInFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                     QStringLiteral("kelbrin"));
    QDir().mkpath(dataDir);
    return dataDir;
}

QString ChooseProgramDir(const QString& executableDir)
{
#ifdef KELBRIN_INSTALLED_BINDIRS
    // The build gives the folders as one text separated by colons: "/usr/bin:/usr/local/bin"
    // yields two entries.
    return ChooseProgramDir(
        executableDir, QStringLiteral(KELBRIN_INSTALLED_BINDIRS).split(u':', Qt::SkipEmptyParts));
#else
    return ChooseProgramDir(executableDir, {});
#endif
}

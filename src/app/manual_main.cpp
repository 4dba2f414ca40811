// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the help manual: every page of the source folder with its {{Name}}
// figures filled in from the tariff rules, and every other file copied as it is.
//   kelbrin-manual SOURCE_FOLDER OUTPUT_FOLDER

#include "tally/ManualFigures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

// Fills the figures into a folder of manual pages and writes the result to another folder. main
// checks the arguments and makes the output folder; Build then takes the files in name order and
// stops at the first failure, leaving those already written. Errors are printed where they arise
// and travel up as false, which main turns into exit code 1.
bool Fail(const QString& text)
{
    std::fprintf(stderr, "kelbrin-manual: %s\n", qPrintable(text));
    return false;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // Writes to a temporary file that replaces the target only on commit, so a failed write leaves
    // an existing page untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return Fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool Build(const QDir& source, const QDir& output)
{
    const QMap<QString, QString> figures = ManualFigures();
    // Lists plain files of this one folder; subfolders are not entered.
    const QStringList names = source.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name == QStringLiteral("CMakeLists.txt"))
            continue;
        QFile in(source.filePath(name));
        if (!in.open(QIODevice::ReadOnly))
            return Fail(QStringLiteral("cannot read %1").arg(in.fileName()));
        QByteArray bytes = in.readAll();
        // Only these pages are decoded as UTF-8; other files, such as pictures, must pass through
        // byte for byte.
        if (name.endsWith(QStringLiteral(".html"))) {
            QString page = QString::fromUtf8(bytes);
            QString error;
            if (!FillManualPage(page, figures, error))
                return Fail(QStringLiteral("%1: %2").arg(in.fileName(), error));
            bytes = page.toUtf8();
        }
        if (!WriteFile(output.filePath(name), bytes))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program's name counts as the first argument. Wrong usage exits with 2, apart from 1 for
    // a failed build.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kelbrin-manual SOURCE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir source(args[1]);
    if (!QDir().mkpath(args[2])) {
        Fail(QStringLiteral("cannot make %1").arg(args[2]));
        return 1;
    }
    return Build(source, QDir(args[2])) ? 0 : 1;
}

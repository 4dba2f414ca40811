// SPDX-License-Identifier: GPL-3.0-or-later
// What the hours window hands out: its table to the clipboard or a CSV file,
// its picture to the clipboard or a PNG or SVG file; and the picture's popup.
#include "gfhours.h"

#include "core/TextFile.h"
#include "dialogs/ExportTable.h"
#include "format/CopyTable.h"
#include "picture/HoursPicture.h"
#include "toolkit/Twips.h"
#include "toolkit/qt/QtSaveDialog.h"
#include "views/GraphTexts.h"
#include "views/HoursPaint.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

void HoursArea::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        emit CopyRequested();
        return;
    }
    DrawingArea::keyPressEvent(event);
}

QPoint HoursArea::KeyboardMenuPlace() const
{
    // Below the marked cell, as the grid's opens below its current cell.
    if (!Marked)
        return {};
    const TwipBox b = HourCellBox(Marked->first, Marked->second);
    return {tk::ToPixels(b.Left), tk::ToPixels(b.Bottom)};
}

QString gfhours::FileName(const QString& extension) const
{
    return QStringLiteral("kelbrin-%1-%2-hours.%3")
        .arg(profile_.Month.Year, 4, 10, QLatin1Char('0'))
        .arg(profile_.Month.Month, 2, 10, QLatin1Char('0'))
        .arg(extension);
}

QImage gfhours::Picture() const
{
    HoursInput input = Picture1->Input();
    input.Marked.reset();
    return HoursPictureImage(input, 1);
}

void gfhours::CopyTable()
{
    CopyRowsToClipboard(
        tk::CopiedRows(format::ShownRows(HoursTable(profile_), true), Grid1->SelectedBlock()));
}

void gfhours::SaveCsv()
{
    SaveTableAsCsv(state_, HoursTable(profile_), FileName(QStringLiteral("csv")));
}

void gfhours::CopyPicture()
{
    QApplication::clipboard()->setImage(Picture());
}

void gfhours::SavePicture()
{
    // The types the dialog offers, in its order.
    enum PictureType
    {
        PngPicture,
        SvgPicture
    };
    const QString folder = state_.LastSaveDir.isEmpty() ? QDir::homePath() : state_.LastSaveDir;
    const std::optional<tk::SaveChoice> choice =
        tk::DesktopSaveDialog(state_.SaveFiles)
            .Ask(graph::Gf3dSaveTitle(), QDir(folder).filePath(FileName(QStringLiteral("png"))),
                 {graph::Gf3dPictureTypes(), graph::Gf3dSvgType()});
    if (!choice || choice->Path.isEmpty())
        return;
    state_.LastSaveDir = QFileInfo(choice->Path).absolutePath();
    // The type chosen decides the form, whatever the name ends in.
    const QByteArray bytes = HoursPictureBytes(
        Picture1->Input(),
        choice->Type == SvgPicture ? GraphPictureForm::Svg : GraphPictureForm::Png, 1);
    // The reason, in the system's words, on a line of its own (none when the
    // picture itself could not be made).
    QString why;
    if (bytes.isEmpty() || !SaveFileAtomically(choice->Path, bytes, WriteFully, &why))
        state_.Msg.Show(graph::Gf3dSaveFailed() + QDir::toNativeSeparators(choice->Path) +
                            (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why),
                        tk::MsgStyle::OkExclamation);
}

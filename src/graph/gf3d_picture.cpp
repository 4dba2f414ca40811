// SPDX-License-Identifier: GPL-3.0-or-later
// The graph as a picture: the drawing's popup, to a file or the clipboard.
#include "gf3d.h"

#include "core/TextFile.h"
#include "toolkit/qt/QtSaveDialog.h"
#include "views/GraphTexts.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>

QImage gf3d::Picture() const
{
    // The widget with its swatches and labels, in device pixels.
    return Picture1->grab().toImage();
}

void gf3d::PopSave_Click()
{
    // The types the dialog offers, in its order.
    enum PictureType
    {
        PngPicture,
        SvgPicture
    };
    const QString folder = state_.LastSaveDir.isEmpty() ? QDir::homePath() : state_.LastSaveDir;
    const QString name = QStringLiteral("kelbrin-%1-%2-graph.png")
                             .arg(shown_.Figures.Key.Year, 4, 10, QLatin1Char('0'))
                             .arg(shown_.Figures.Key.Month, 2, 10, QLatin1Char('0'));
    const std::optional<tk::SaveChoice> choice =
        tk::DesktopSaveDialog(state_.SaveFiles)
            .Ask(graph::Gf3dSaveTitle(), QDir(folder).filePath(name),
                 {graph::Gf3dPictureTypes(), graph::Gf3dSvgType()});
    if (!choice || choice->Path.isEmpty())
        return;
    state_.LastSaveDir = QFileInfo(choice->Path).absolutePath();
    // The type chosen decides the form, whatever the name ends in.
    const QByteArray bytes =
        choice->Type == SvgPicture
            ? GraphPictureBytes(shown_, {Label2->text(), Label3->text()}, GraphPictureForm::Svg, 1)
            : PngBytes(Picture());
    // The reason, in the system's words, on a line of its own (none when the
    // picture itself could not be made).
    QString why;
    if (bytes.isEmpty() || !SaveFileAtomically(choice->Path, bytes, WriteFully, &why))
        state_.Msg.Show(graph::Gf3dSaveFailed() + QDir::toNativeSeparators(choice->Path) +
                            (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why),
                        tk::MsgStyle::OkExclamation);
}

void gf3d::PopCopy_Click()
{
    QApplication::clipboard()->setImage(Picture());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's ways out: the copy and the CSV file.
#include "mainform.h"

#include "core/TextFile.h"
#include "toolkit/qt/QtSaveDialog.h"
#include "views/ViewCopy.h"
#include "views/Views.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>

void mainform::CopyView()
{
    // Ctrl+C reaches the grid while a scan rewrites the figures; the popups are held then.
    if (state_.SummaryBusy == SummaryScan::Running)
        return;
    std::optional<tk::CellRange> block = Grid1->SelectedBlock();
    if (block)
        block = GridToView(state_, *block);
    const QList<QStringList> rows = tk::CopiedRows(ShownViewRows(state_), block);
    auto* mime = new QMimeData;
    mime->setText(tk::CopiedTsv(rows));
    mime->setHtml(tk::CopiedHtml(rows));
    QApplication::clipboard()->setMimeData(mime);
}

void mainform::bcsv_Click()
{
    if (state_.SummaryBusy == SummaryScan::Running)
        return;
    // The types the dialog offers, in its order.
    enum CsvType
    {
        Utf8Csv,
        Cp932Csv
    };
    const QString folder = state_.LastSaveDir.isEmpty() ? QDir::homePath() : state_.LastSaveDir;
    const std::optional<tk::SaveChoice> choice =
        tk::DesktopSaveDialog(state_.SaveFiles)
            .Ask(QStringLiteral("CSVで保存"), QDir(folder).filePath(CsvFileName(state_)),
                 {QStringLiteral("CSV UTF-8 (*.csv)"),
                  QStringLiteral("CSV Shift_JIS (CP932) (*.csv)")});
    if (!choice || choice->Path.isEmpty())
        return;
    state_.LastSaveDir = QFileInfo(choice->Path).absolutePath();
    const QByteArray bytes = ViewCsv(state_, choice->Type == Cp932Csv);
    if (!SaveFileAtomically(choice->Path, bytes))
        state_.Msg.Show(QStringLiteral("CSVファイルを保存できませんでした。\r\n") +
                            QDir::toNativeSeparators(choice->Path),
                        tk::MsgStyle::OkExclamation);
}

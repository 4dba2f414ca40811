// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportTable.h"

#include "core/TextFile.h"
#include "format/CopyTable.h"
#include "format/Forms.h"
#include "toolkit/Twips.h"
#include "toolkit/qt/QtGrid.h"
#include "toolkit/qt/QtSaveDialog.h"
#include "views/DialogTexts.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

// Hands a view's contents out of the program as clipboard data or a CSV file, and attaches the
// grid's popup menu. The copy and the save are independent of each other. The save shares only the
// folder kept in the application state, which each confirmed save updates for the next suggestion.
void CopyRowsToClipboard(const QList<QStringList>& rows)
{
    // Has no parent and is not deleted here: setMimeData passes ownership to the clipboard.
    auto* mime = new QMimeData;
    mime->setText(tk::CopiedTsv(rows));
    mime->setHtml(tk::CopiedHtml(rows));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void SaveTableAsCsv(AppState& state, const format::Table& table, const QString& fileName)
{
    // The types the dialog offers, in its order.
    enum CsvType
    {
        Utf8Csv,
        Cp932Csv
    };
    const QString folder = state.LastSaveDir.isEmpty() ? QDir::homePath() : state.LastSaveDir;
    const std::optional<tk::SaveChoice> choice =
        tk::DesktopSaveDialog(state.SaveFiles)
            .Ask(CsvSaveTitle(), QDir(folder).filePath(fileName),
                 {QStringLiteral("CSV UTF-8 (*.csv)"),
                  QStringLiteral("CSV Shift_JIS (CP932) (*.csv)")});
    // A cancelled dialog leaves LastSaveDir as it was and shows no message.
    if (!choice || choice->Path.isEmpty())
        return;
    // Set before the write, so even a failed save makes this folder the next suggestion.
    state.LastSaveDir = QFileInfo(choice->Path).absolutePath();
    // Every choice other than Cp932Csv is written as UTF-8.
    const QByteArray bytes = format::WriteTable(table, format::Form::Csv,
                                                choice->Type == Cp932Csv ? format::Encoding::Cp932
                                                                         : format::Encoding::Utf8);
    // The reason, in the system's words, on a line of its own.
    if (QString why; !SaveFileAtomically(choice->Path, bytes, WriteFully, &why))
        state.Msg.Show(CsvSaveFailed() + QDir::toNativeSeparators(choice->Path) +
                           QStringLiteral("\r\n") + why,
                       tk::MsgStyle::OkExclamation);
}

void OfferGridPopup(tk::QtGrid& grid, QMenu& menu, QAction* first)
{
    // Captures both by reference; the connections below use menu as context, so they end when
    // either object is destroyed.
    const auto popup = [&grid, &menu](int x, int y) {
        menu.popup(grid.viewport()->mapToGlobal(QPoint(tk::ToPixels(x), tk::ToPixels(y))));
    };
    QObject::connect(&grid, &tk::QtGrid::GridMouseUp, &menu,
                     [popup](int button, int, int x, int y) {
                         if (button == tk::RightButton)
                             popup(x, y);
                     });
    // QMenu::popup returns at once, so the first item is activated while the menu is open.
    QObject::connect(&grid, &tk::QtGrid::GridMenuKey, &menu, [popup, &menu, first](int x, int y) {
        popup(x, y);
        // Opened from the keyboard, the first item is ready for Enter.
        menu.setActiveAction(first);
    });
}

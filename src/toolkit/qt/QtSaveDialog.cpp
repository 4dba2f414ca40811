// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSaveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace tk {

namespace {

// "PNG (*.png)" -> "png".
QString SuffixOf(const QString& type)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    // The first extension in the type wins: "JPEG (*.jpg *.jpeg)" gives "jpg", while "All files
    // (*)" matches nothing and gives "".
    return pattern.match(type).captured(1);
}

} // namespace

std::optional<SaveChoice> QtSaveDialog::Ask(const QString& title, const QString& suggested,
                                            const QStringList& types)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(types);
    dialog.selectFile(suggested);
    if (!types.isEmpty())
        dialog.setDefaultSuffix(SuffixOf(types.first()));
    // The default suffix does not follow the filter by itself: without this, a bare name typed
    // after switching types would still get the first type's extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& type) { dialog.setDefaultSuffix(SuffixOf(type)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // indexOf gives -1 for a filter not in types, as with an empty list; the index is then 0, even
    // though no entry 0 may exist.
    return SaveChoice{
        dialog.selectedFiles().first(),
        static_cast<int>(std::max<qsizetype>(0, types.indexOf(dialog.selectedNameFilter())))};
}

SaveDialog& DesktopSaveDialog(SaveDialog* hook)
{
    // Built on the first call, even one with a hook, and shared by later calls.
    static QtSaveDialog desktop;
    return hook ? *hook : desktop;
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "core/PickerVolumes.h"
#include "toolkit/qt/Form.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>

// Chooses the history file: volumes, their folder tree, the "*.txt" files of a
// folder, and the path as text.
class telform : public tk::Form
{
    Q_OBJECT
public:
    // volumes: the machine's volumes unless a test hands in others.
    explicit telform(AppState& state, QWidget* parent = nullptr,
                     const VolumeSource* volumes = nullptr);

    QLabel* Label1;        // "デバイス"
    QComboBox* Drive1;     // item data: the volume's root path
    QLabel* Label2;        // "フォルダ"
    QTreeView* Dir1;       // the chosen volume's folder tree: one column, the names
    QLabel* Label3;        // "ファイル"
    QListWidget* File1;    // "*.txt" files of the chosen folder
    QLabel* Label4;        // "通話履歴ファイル"
    QLineEdit* Text1;      // the history file's path
    QPushButton* Command1; // OK
    QPushButton* Command2; // CANCEL

    // The volume, folder and pattern the lists show now.
    QString Drive() const;
    QString DirPath() const { return dirPath_; }
    QString Pattern() const { return pattern_; }
    // The folder of a row of the tree, and the row of a folder ("" and an
    // invalid index where there is none).
    QString FolderAt(const QModelIndex& shown) const;
    QModelIndex ShownFolder(const QString& path) const;

    void Drive1_Change();
    // Points the file list (and the folder tree's selection) at folder.
    void Dir1_Change(const QString& folder);
    void File1_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void OnLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The folders' tree over the file system, read as it is opened, and kept
    // on the current folder while its folders load.
    void SetUpFolderTree();
    void SetAccessibleNames();
    void ShowVolume(const QString& root, const QString& folder);
    // The tree's current folder: its parents and itself expanded, in view.
    void ShowCurrentFolder();
    int DriveIndexOf(const QString& root) const;

    AppState& state_;
    SystemVolumes systemVolumes_;
    const VolumeSource& volumes_;
    QFileSystemModel* dirModel_;
    QSortFilterProxyModel* dirNames_; // what the tree shows of dirModel_
    QString dirPath_;
    QString pattern_;
    QString shownDrive_;
    // The tree keeps the current folder in view while it loads, until the user moves it.
    bool followCurrent_ = true;
    QTimer* followTimer_ = nullptr;
};

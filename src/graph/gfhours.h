// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DrawingArea.h"
#include "core/AppState.h"
#include "tally/HourProfile.h"
#include "tally/PhoneRules.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/QtSurfaces.h"
#include "views/HoursView.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <optional>

// The picture: keeps no image, paints the whole of it on every exposure.
class HoursArea : public DrawingArea
{
    Q_OBJECT
public:
    explicit HoursArea(const HourProfile& profile, QWidget* parent = nullptr);
    QList<HourBand> Bands;
    // The grid's current cell (hour, weekday), marked.
    std::optional<std::pair<int, int>> Marked;
    HoursInput Input() const { return {profile_, Bands, Marked}; }

signals:
    // The copy key (Ctrl+C).
    void CopyRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QPoint KeyboardMenuPlace() const override;

private:
    const HourProfile& profile_;
};

// The month shown by hour and weekday: the heat map, the grid of its figures
// below it, the classes it counts beside the grid.
class gfhours : public tk::Form
{
    Q_OBJECT
public:
    gfhours(AppState& state, const ShownMonth& shown, const PhoneRules* rules,
            QWidget* parent = nullptr);

    HoursArea* Picture1;
    tk::QtGrid* Grid1;
    QLabel* Label1; // what the boxes choose
    std::array<QCheckBox*, RatedClasses> Check1{};
    QLabel* Label2;        // how many
    QPushButton* Command1; // 閉じる
    // The grid's popup: コピー, CSVで保存..., 画像として保存...
    QMenu* PopMenu;
    QAction* PopCopy;
    QAction* PopCsv;
    QAction* PopSave;
    // The picture's popup: 画像として保存..., コピー.
    QMenu* PicMenu;
    QAction* PicSave;
    QAction* PicCopy;

    const HourProfile& Profile() const { return profile_; }
    // The picture as the report command draws it (no cell marked).
    QImage Picture() const;
    // Ctrl+C and コピー on the grid: the table, or its selected cells, under its headings.
    void CopyTable();
    void SaveCsv();
    // As PNG or SVG, to a file the user names.
    void SavePicture();
    void CopyPicture();

protected:
    void OnLoad() override;

private:
    void BuildClassBoxes();
    void BuildMenus();
    // The classes chosen: none when no box is checked (every class).
    std::optional<ClassChoice> ChosenClasses() const;
    // Tallies the month again for the classes chosen, and shows it.
    void Refigure();
    void WriteGrid();
    void ClassToggled();
    void CellChanged(int row, int col);
    QString FileName(const QString& extension) const;

    AppState& state_;
    const ShownMonth& shown_;
    const PhoneRules* rules_;
    HourProfile profile_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DrawingArea.h"
#include "core/AppState.h"
#include "picture/GraphPicture.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/QtSurfaces.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <array>

// The drawing area: keeps no image, paints the whole graph on every exposure.
class GraphArea : public DrawingArea
{
    Q_OBJECT
public:
    GraphArea(const ShownMonth& shown, QWidget* parent = nullptr);
    // The legend labels that each paint fills, and the scale's labels (the
    // block text and the maximum) whose texts it draws.
    std::array<QLabel*, 4> Legends{};
    std::array<QLabel*, 2> Scale{};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ShownMonth& shown_;
};

// The per-day usage graph.
class gf3d : public tk::Form
{
    Q_OBJECT
public:
    gf3d(AppState& state, ShownMonth& shown, QWidget* parent = nullptr);

    GraphArea* Picture1;
    QWidget* Picture2;
    QWidget* Picture3;
    QWidget* Picture4;
    QWidget* Picture5;
    std::array<QLabel*, 4> Label1{};
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
    // The drawing's popup: 画像として保存... and コピー.
    QMenu* PopMenu;
    QAction* PopSave;
    QAction* PopCopy;

    // The drawing area as drawn, at the screen's scale.
    QImage Picture() const;
    void PopSave_Click();
    void PopCopy_Click();

protected:
    void OnLoad() override;

private:
    void Command1_Click();
    void Command2_Click();
    // What a screen reader reads: the drawing's figures, each swatch's legend.
    void SetAccessibleNames();
    void DescribeGraph();

    AppState& state_;
    ShownMonth& shown_;
    tk::LabelCaption label2Caption_;
    tk::LabelCaption label3Caption_;
};

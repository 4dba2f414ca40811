// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid surface over Qt Widgets.

#include "GridAccessible.h"
#include "toolkit/Surfaces.h"

#include <QList>
#include <QTableWidget>
#include <optional>

class QTableView;

namespace tk {

// Mouse buttons as the grid's mouse event reports them.
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;

// The grid control over a QTableWidget: fixed rows and columns are ordinary
// cells drawn grey, sizes are in twips.
// Where the user is in a grid: the current cell, the selected block and the
// scroll, each row by its key (the text of its first column: a class, a day),
// so that a row written anew above them moves the place along with its row.
struct GridPlace
{
    struct Row
    {
        QString Key;
        int Index = -1; // where it was: the nearest row when the key is gone
    };
    Row Current;
    int CurrentCol = -1;
    std::optional<CellRange> Selected;
    Row SelectedTop, SelectedBottom;
    Row Top; // the first row that scrolls into view under the fixed ones
    int TopOffset = 0;
    int ScrollX = 0;
};

class QtGrid : public AccessibleGridView, public Grid
{
    Q_OBJECT
public:
    explicit QtGrid(QWidget* parent = nullptr);

    void SetFixedCols(int n) override;
    void SetFixedRows(int n) override;
    void SetCols(int n) override;
    void SetRows(int n) override;
    int Cols() const override { return columnCount(); }
    int Rows() const override { return rowCount(); }
    int FixedCols() const override { return fixedCols_; }
    int FixedRows() const override { return fixedRows_; }
    void SetRowHeight(int row, int twips) override;
    void SetColWidth(int col, int twips) override;
    int RowHeight(int row) const override;
    int ColWidth(int col) const override;
    void SetRow(int row) override { row_ = row; }
    void SetCol(int col) override { col_ = col; }
    int Row() const override { return row_; }
    int Col() const override { return col_; }
    void SetText(const QString& text) override;
    QString Text() const override { return CellText(row_, col_); }
    QString CellText(int row, int col) const override;
    void SetViewName(const QString& name) override;
    void SetHeaderTexts(const QStringList& columns, const QStringList& rows) override;
    // The cell's text is wider than its column and shows cut off at its edge.
    bool CellClipped(int row, int col) const;
    // On (the default), a column is never narrower than its widest text: the
    // width set is the least, every text written after it widens its column as
    // far as it needs, and the grid scrolls where the columns pass the window.
    void SetFitsText(bool fits);
    // The block of cells selected (one block at most); nothing when none is.
    std::optional<CellRange> SelectedBlock() const;
    // The user's place, and the same place after the cells were written anew.
    GridPlace Place() const;
    void RestorePlace(const GridPlace& place);
    QModelIndex ShownIndexAt(const QPoint& viewportPos) const override;
    QRect ShownCellRect(int row, int col) const override;

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; position in twips.
    void GridMouseDown(int button, int shift, int x, int y);
    void GridMouseUp(int button, int shift, int x, int y);
    // The Menu key or Shift+F10: where a popup belongs, the current cell's
    // lower left corner (the cells' top left without one), in twips.
    void GridMenuKey(int x, int y);
    // The desktop's copy key (Ctrl+C): the window copies from its figures.
    void GridCopy();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A cut-off cell shows its whole text as a tooltip.
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A reader hears of the current and the selected cells from the grid's own
    // accessible table, which counts its rows without the fixed heading rows.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

public:
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    GridPlace::Row RowAt(int row) const;
    // The row that holds the key now: the one nearest where it was among those
    // that hold it, else the nearest row to where it was.
    int RowOf(const GridPlace::Row& row) const;
    void Restyle();
    // The pixels a cell needs to show its text whole, between the margins the
    // item delegate keeps on either side.
    int TextPixels(int row, int col) const;
    // The column's width as set, or its widest text's where that is wider.
    void FitColumn(int col);
    // Every column and row has a heading item, "" until it is told one, so that
    // a reader never hears the header's own numbers (which count from 1).
    void CoverHeaders();
    // A new layout is a new view: scrolled to the top left, nothing selected.
    void StartAfresh();
    // The fixed rows and columns stay put while the cells scroll: views of the
    // same cells lie over the viewport's top rows and left columns.
    void LayOutFixedCells();
    int FixedHeightPixels() const;
    int FixedWidthPixels() const;
    bool InFixedArea(const QPoint& viewportPos) const;
    QTableView* fixedRowsView_ = nullptr;
    QTableView* fixedColsView_ = nullptr;
    QTableView* cornerView_ = nullptr;
    int fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 0, col_ = 0;
    // Row heights and column widths as set, in twips, so that they read back exactly.
    QList<int> heights_, widths_;
    bool fitsText_ = true;
};

} // namespace tk

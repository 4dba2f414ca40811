// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid as a screen reader's table. Qt's own table interface counts every
// row of the view, so a grid whose heading row is a fixed row of cells (the
// daily view) would read that row as its first row of figures. This table's rows
// are the grid's rows below its fixed rows; the heading row is there only as
// the column headers (the grid's header items), as in a grid without one.
//
// Children: the column headers, then row by row the row's header and its cells.

#include <QAccessibleWidget>
#include <QHash>
#include <QTableWidget>

namespace tk {

// What the table reads of its grid (the toolkit's QtGrid): a table of cells,
// its first rows and columns fixed, each cell shown where the grid draws it.
class AccessibleGridView : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;

    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual int FixedRows() const = 0;
    virtual int FixedCols() const = 0;
    // The cell shown at a point of the viewport: a fixed one where the fixed
    // rows and columns lie over the cells that scroll under them.
    virtual QModelIndex ShownIndexAt(const QPoint& viewportPos) const = 0;
    // Where a cell shows in the viewport: a fixed cell where it stands unscrolled.
    virtual QRect ShownCellRect(int row, int col) const = 0;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridAccessible(AccessibleGridView* grid);
    ~GridAccessible() override;

    // The grid; nullptr once it is gone or going.
    AccessibleGridView* Grid() const;
    // The child index of a cell of the grid's model; -1 for a cell of a fixed
    // row, which is no cell of this table.
    int IndexOfCell(int modelRow, int col) const;
    QAccessibleInterface* Cell(int modelRow, int col) const;
    QAccessibleInterface* ColumnHeader(int col) const;
    QAccessibleInterface* RowHeader(int modelRow) const;
    // The grid's fixed rows, which are its column headers and no rows of the table.
    int HeadingRows() const;

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    enum class Kind
    {
        Cell,
        ColumnHeader,
        RowHeader
    };
    // The interface of one cell or header, made once and kept until the grid's
    // rows or columns change.
    QAccessibleInterface* Part(Kind kind, int modelRow, int col) const;
    void Forget();

    mutable QHash<quint64, QAccessible::Id> parts_;
};

// Tells a reader that a cell of the grid (by its row and column in the grid's
// model) became current (QAccessible::Focus) or was selected or unselected;
// nothing for a cell of a fixed row, or while no reader is active.
void NotifyGridCell(AccessibleGridView* grid, QAccessible::Event what, const QModelIndex& index);

} // namespace tk

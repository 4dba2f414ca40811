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

namespace tk {

class QtGrid;

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridAccessible(QtGrid* grid);
    ~GridAccessible() override;

    // The grid; nullptr once it is gone or going.
    QtGrid* Grid() const;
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

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridAccessible.h"

#include <QWindow>
#include <algorithm>
#include <utility>

namespace tk {

namespace {

// A cell or a header of the table: where it lies in the grid's model.
class GridPart : public QAccessibleInterface
{
public:
    GridPart(GridAccessible* table, int modelRow, int col)
        : table_(table), modelRow_(modelRow), col_(col)
    {}

    GridAccessible* Table() const { return table_; }
    int ModelRow() const { return modelRow_; }
    int Col() const { return col_; }

    // A part has no QObject of its own; it is reached through the table, its parent, and by its
    // child index there.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        // The handle is asked of the top-level window, as a child widget often has no native
        // window of its own.
        const AccessibleGridView* grid = table_->Grid();
        return grid ? grid->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // A cell's place on the screen, where the grid shows it (a fixed cell
    // stands where it would be unscrolled).
    QRect Shown(int modelRow, int col) const
    {
        const AccessibleGridView* grid = table_->Grid();
        if (!grid || !grid->isVisible())
            return {};
        // An empty rectangle here means the cell isn't on show, and callers pass that on as no
        // place at all. GridCell's state() then reports the cell invisible.
        const QRect shown = grid->ShownCellRect(modelRow, col);
        if (shown.isEmpty())
            return {};
        // Just the corner needs mapping from the viewport to the screen; the size stays as it is.
        return QRect(grid->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

private:
    GridAccessible* table_;
    int modelRow_;
    int col_;
};

class GridCell : public GridPart, public QAccessibleTableCellInterface
{
public:
    using GridPart::GridPart;

    // A cell of a row that became a fixed row, or is gone, is none of the table's.
    bool isValid() const override { return Table()->IndexOfCell(ModelRow(), Col()) >= 0; }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: the cell interface is the second base, at another address than the
        // first, and a caller gets a bare void* that it takes for exactly that type.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QString text(QAccessible::Text t) const override
    {
        const QModelIndex index = Index();
        // Only the name is answered; a description, value or help text comes back empty.
        if (!index.isValid() || t != QAccessible::Name)
            return {};
        // The model may give a reader a wording of its own; without one the reader hears the text
        // that is displayed.
        const QString text = index.data(Qt::AccessibleTextRole).toString();
        return text.isEmpty() ? index.data(Qt::DisplayRole).toString() : text;
    }
    QRect rect() const override { return Shown(ModelRow(), Col()); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const AccessibleGridView* grid = Table()->Grid();
        const QModelIndex index = Index();
        if (!grid || !index.isValid())
            return s;
        // The whole grid in screen coordinates, to match rect(). A cell that isn't shown has an
        // empty rectangle, which intersects nothing, so it counts as invisible.
        const QRect whole(grid->mapToGlobal(QPoint(0, 0)), grid->size());
        s.invisible = !whole.intersects(rect());
        s.selected = isSelected();
        // This follows the current index alone, whether or not the grid itself has the keyboard
        // focus.
        s.focused = grid->currentIndex() == index;
        if (index.flags() & Qt::ItemIsSelectable)
            s.selectable = s.focusable = true;
        return s;
    }

    bool isSelected() const override
    {
        const AccessibleGridView* grid = Table()->Grid();
        return grid && grid->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return {Table()->ColumnHeader(Col())};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return {Table()->RowHeader(ModelRow())};
    }
    int columnIndex() const override { return Col(); }
    // A reader's rows start below the heading rows, the model's at the very top: with 2 heading
    // rows, model row 5 is table row 3.
    int rowIndex() const override { return ModelRow() - Table()->HeadingRows(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return Table(); }

private:
    QModelIndex Index() const
    {
        const AccessibleGridView* grid = Table()->Grid();
        return grid ? grid->model()->index(ModelRow(), Col()) : QModelIndex();
    }
};

// A column's heading (the heading row's text) or a row's (its name or its day).
class GridHeader : public GridPart
{
public:
    // A column's header is made with model row -1 and a row's with column -1, so code that uses a
    // header must look at the orientation before it takes either number.
    GridHeader(GridAccessible* table, Qt::Orientation orientation, int modelRow, int col)
        : GridPart(table, modelRow, col), orientation_(orientation)
    {}

    Qt::Orientation Orientation() const { return orientation_; }

    bool isValid() const override
    {
        const AccessibleGridView* grid = Table()->Grid();
        if (!grid)
            return false;
        // Only the number that belongs to the orientation is checked; the other one is -1 and
        // would fail.
        if (orientation_ == Qt::Horizontal)
            return Col() >= 0 && Col() < grid->Cols();
        return ModelRow() >= Table()->HeadingRows() && ModelRow() < grid->Rows();
    }
    QAccessible::Role role() const override
    {
        return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QString text(QAccessible::Text t) const override
    {
        const AccessibleGridView* grid = Table()->Grid();
        if (!grid || t != QAccessible::Name)
            return {};
        // The model numbers its vertical sections by model row, heading rows included, so nothing
        // is subtracted here.
        const int section = orientation_ == Qt::Horizontal ? Col() : ModelRow();
        return grid->model()->headerData(section, orientation_).toString();
    }
    // Where the heading shows: in the fixed rows (the columns') or the fixed
    // columns (the rows'); a heading that only a reader is told lies nowhere.
    QRect rect() const override
    {
        const AccessibleGridView* grid = Table()->Grid();
        if (!grid)
            return {};
        // However many rows are fixed, the heading's place is its cell in the first of them; a
        // row's heading likewise lies in the first fixed column.
        if (orientation_ == Qt::Horizontal)
            return grid->FixedRows() > 0 && grid->Rows() > 0 ? Shown(0, Col()) : QRect();
        return grid->FixedCols() > 0 && grid->Cols() > 0 ? Shown(ModelRow(), 0) : QRect();
    }
    QAccessible::State state() const override { return {}; }

private:
    Qt::Orientation orientation_;
};

} // namespace

GridAccessible::GridAccessible(AccessibleGridView* grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{}

// The parts hold a plain pointer to this table, so they must go before it does.
GridAccessible::~GridAccessible()
{
    Forget();
}

// Asked anew for each query instead of being kept. When it is null, columnCount() and rowCount()
// are 0, so the range checks of Cell, ColumnHeader and RowHeader turn every position away.
AccessibleGridView* GridAccessible::Grid() const
{
    // Not while the grid is being destroyed, when only its QWidget is left.
    return isValid() ? dynamic_cast<AccessibleGridView*>(widget()) : nullptr;
}

int GridAccessible::HeadingRows() const
{
    // Capped at the rows there are, so that rowCount() can't go negative: 2 fixed rows in a grid
    // of 1 row make 1 heading row and 0 table rows.
    const AccessibleGridView* grid = Grid();
    return grid ? std::min(grid->FixedRows(), grid->Rows()) : 0;
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

// Makes a part the first time it is asked for and gives the same one after that, until Forget. The
// key keeps the row and the column in 30 bits each, below the kind: row 2, column 3 is stored as 3
// and 4. Callers check the range first, as nothing is checked here.
QAccessibleInterface* GridAccessible::Part(Kind kind, int modelRow, int col) const
{
    // Rows and columns count from -1, none (a column's header has no row).
    const quint64 key = (static_cast<quint64>(kind) << 60) |
                        (static_cast<quint64>(modelRow + 1) << 30) | static_cast<quint64>(col + 1);
    if (const auto found = parts_.constFind(key); found != parts_.constEnd())
        return QAccessible::accessibleInterface(found.value());
    // Qt's queries are const, but a part hands its table out as a non-const parent.
    auto* self = const_cast<GridAccessible*>(this);
    QAccessibleInterface* part = nullptr;
    switch (kind) {
    case Kind::Cell:
        part = new GridCell(self, modelRow, col);
        break;
    case Kind::ColumnHeader:
        part = new GridHeader(self, Qt::Horizontal, -1, col);
        break;
    case Kind::RowHeader:
        part = new GridHeader(self, Qt::Vertical, modelRow, -1);
        break;
    }
    // Qt's accessibility cache owns the part from here on. The hash keeps just its id, which
    // Forget needs to delete it.
    parts_.insert(key, QAccessible::registerAccessibleInterface(part));
    return part;
}

void GridAccessible::Forget()
{
    // The hash is emptied before anything is deleted, so no lookup can find the id of a part that
    // is already gone.
    const QHash<quint64, QAccessible::Id> parts = std::exchange(parts_, {});
    for (const QAccessible::Id id : parts)
        QAccessible::deleteAccessibleInterface(id);
}

// The children are numbered with the column headers first, then row by row, each row's header
// before its cells. With 3 columns, table row 1 and column 2 give 3 + 1 * 4 + 1 + 2 = 10. child,
// indexOfChild and childCount rely on the same order and must change together with it. A heading
// row or a place outside the table gives -1.
int GridAccessible::IndexOfCell(int modelRow, int col) const
{
    const int row = modelRow - HeadingRows();
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return -1;
    return columnCount() + row * (columnCount() + 1) + 1 + col;
}

QAccessibleInterface* GridAccessible::Cell(int modelRow, int col) const
{
    return IndexOfCell(modelRow, col) >= 0 ? Part(Kind::Cell, modelRow, col) : nullptr;
}

QAccessibleInterface* GridAccessible::ColumnHeader(int col) const
{
    return col >= 0 && col < columnCount() ? Part(Kind::ColumnHeader, -1, col) : nullptr;
}

QAccessibleInterface* GridAccessible::RowHeader(int modelRow) const
{
    const int row = modelRow - HeadingRows();
    return row >= 0 && row < rowCount() ? Part(Kind::RowHeader, modelRow, -1) : nullptr;
}

int GridAccessible::childCount() const
{
    // With 3 columns and 2 rows: 3 + 2 * 4 = 11 children, numbered 0 to 10.
    return columnCount() + rowCount() * (columnCount() + 1);
}

QAccessibleInterface* GridAccessible::child(int index) const
{
    const int cols = columnCount();
    if (index < 0 || index >= childCount())
        return nullptr;
    if (index < cols)
        return ColumnHeader(index);
    // The reverse of IndexOfCell: with 3 columns, child 10 gives row 7 / 4 = 1 and place 3, which
    // is column 2; child 7 gives row 1 and place 0, its header. The divisor is at least 1, even
    // without columns.
    const int row = (index - cols) / (cols + 1);
    const int place = (index - cols) % (cols + 1);
    return place == 0 ? RowHeader(row + HeadingRows()) : Cell(row + HeadingRows(), place - 1);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* part = dynamic_cast<const GridPart*>(child);
    // A part of another table, or one whose row or column no longer exists, isn't a child; past
    // this check the sums below stay in range.
    if (!part || part->Table() != this || !part->isValid())
        return -1;
    const int cols = columnCount();
    if (const auto* header = dynamic_cast<const GridHeader*>(part)) {
        if (header->Orientation() == Qt::Horizontal)
            return part->Col();
        return cols + (part->ModelRow() - HeadingRows()) * (cols + 1);
    }
    return IndexOfCell(part->ModelRow(), part->Col());
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    const AccessibleGridView* grid = Grid();
    if (!grid)
        return nullptr;
    const QPoint at = grid->viewport()->mapFromGlobal(QPoint(x, y));
    if (!grid->viewport()->rect().contains(at))
        return nullptr;
    const QModelIndex index = grid->ShownIndexAt(at);
    if (!index.isValid())
        return nullptr;
    // Each heading row answers with the column's header. A fixed column has no such case: its
    // cells are given as cells, not as row headers.
    if (index.row() < HeadingRows())
        return ColumnHeader(index.column());
    return Cell(index.row(), index.column());
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    const AccessibleGridView* grid = Grid();
    const QModelIndex current = grid ? grid->currentIndex() : QModelIndex();
    // Null when nothing is current, and also when the current index lies in a heading row, since
    // Cell refuses those.
    return current.isValid() ? Cell(current.row(), current.column()) : nullptr;
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    // Qt passes a table row, Cell takes a model row: below 1 heading row, table row 0 is model row
    // 1.
    return Cell(row + HeadingRows(), column);
}

int GridAccessible::columnCount() const
{
    const AccessibleGridView* grid = Grid();
    return grid ? grid->Cols() : 0;
}

int GridAccessible::rowCount() const
{
    const AccessibleGridView* grid = Grid();
    return grid ? grid->Rows() - HeadingRows() : 0;
}

QString GridAccessible::columnDescription(int column) const
{
    const AccessibleGridView* grid = Grid();
    if (!grid || column < 0 || column >= columnCount())
        return {};
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}

QString GridAccessible::rowDescription(int row) const
{
    const AccessibleGridView* grid = Grid();
    if (!grid || row < 0 || row >= rowCount())
        return {};
    // The range was checked as a table row; the model wants its own row number, so the heading
    // rows are added back.
    return grid->model()->headerData(row + HeadingRows(), Qt::Vertical).toString();
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    if (const AccessibleGridView* grid = Grid())
        for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
            if (QAccessibleInterface* cell = Cell(index.row(), index.column()))
                cells << cell;
    return cells;
}

int GridAccessible::selectedCellCount() const
{
    // Counted from the list itself so that the two always agree, at the price of making a part for
    // each selected cell.
    return static_cast<int>(selectedCells().size());
}

QList<int> GridAccessible::selectedColumns() const
{
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c)
        if (isColumnSelected(c))
            columns << c;
    return columns;
}

QList<int> GridAccessible::selectedRows() const
{
    QList<int> rows;
    for (int r = 0; r < rowCount(); ++r)
        if (isRowSelected(r))
            rows << r;
    return rows;
}

int GridAccessible::selectedColumnCount() const
{
    return static_cast<int>(selectedColumns().size());
}

int GridAccessible::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

bool GridAccessible::isColumnSelected(int column) const
{
    // Qt's selection model leaves out the fixed cells, which cannot be selected.
    const AccessibleGridView* grid = Grid();
    // The row count is checked as well, so a table with headings alone never reports a selected
    // column.
    return grid && column >= 0 && column < columnCount() && rowCount() > 0 &&
           grid->selectionModel()->isColumnSelected(column, QModelIndex());
}

bool GridAccessible::isRowSelected(int row) const
{
    const AccessibleGridView* grid = Grid();
    return grid && row >= 0 && row < rowCount() && columnCount() > 0 &&
           grid->selectionModel()->isRowSelected(row + HeadingRows(), QModelIndex());
}

// A reader reads the grid; the selection (a block of cells to copy) is the
// keyboard's and the mouse's.
bool GridAccessible::selectRow(int)
{
    return false;
}

bool GridAccessible::selectColumn(int)
{
    return false;
}

bool GridAccessible::unselectRow(int)
{
    return false;
}

bool GridAccessible::unselectColumn(int)
{
    return false;
}

// A part knows its place by number only: after a row is inserted above it, a kept part would speak
// for whatever row now has that number. So the parts are dropped and made again on demand.
void GridAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // A new text is read from the cell as it is asked; new rows or columns
    // renumber the children.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        Forget();
}

void NotifyGridCell(AccessibleGridView* grid, QAccessible::Event what, const QModelIndex& index)
{
    // Without a reader listening, the work ends here, before an interface for the grid is looked
    // up or made.
    if (!QAccessible::isActive() || !index.isValid())
        return;
    const auto* table = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid));
    // A cell in a heading row has no child number as a cell, so a change there is not announced.
    const int child = table ? table->IndexOfCell(index.row(), index.column()) : -1;
    if (child < 0)
        return;
    // The event names the grid and a child number rather than the cell's interface; the receiver
    // finds the cell through child(), so the number has to come from IndexOfCell.
    QAccessibleEvent event(grid, what);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace tk

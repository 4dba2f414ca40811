// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtGrid.h"

#include "Accessibility.h"
#include "FixedCellsView.h"
#include "FocusMark.h"
#include "toolkit/Twips.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace tk {

// The first rows and columns are ordinary cells that scroll with the rest, while three views of
// the same cells lie on top and show them standing still. Changes of size, count or scroll
// position end in LayOutFixedCells(), which places those views again. Sizes are kept twice: in
// twips as set, for reading back, and in pixels in the hidden headers, where FitColumn() and
// SetText() may widen a column to its text. Hit tests, tooltips and cursor moves allow for the
// fixed cells covering what scrolls beneath them.
QtGrid::QtGrid(QWidget* parent) : AccessibleGridView(2, 2, parent)
{
    // Tab leaves the grid; the arrow keys move between its cells.
    setTabKeyNavigation(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The headers are hidden but still hold the pixel sizes. Their usual minimum would enlarge a
    // narrow column or a low row.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setEditTriggers(NoEditTriggers);
    // A block of cells, for a copy.
    setSelectionMode(ContiguousSelection);
    setWordWrap(false);
    // The grid clips a long text at the cell edge, without an ellipsis.
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // Twips are 1440 to the inch, so a new row is a sixth of an inch high and a new column two
    // thirds of an inch wide.
    heights_ = {240, 240};
    widths_ = {960, 960};
    for (int r = 0; r < 2; ++r)
        verticalHeader()->resizeSection(r, ToPixels(240));
    for (int c = 0; c < 2; ++c)
        horizontalHeader()->resizeSection(c, ToPixels(960));
    // In stacking order: the fixed columns under the fixed rows under their corner.
    fixedColsView_ = new FixedCellsView(this);
    fixedRowsView_ = new FixedCellsView(this);
    cornerView_ = new FixedCellsView(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { LayOutFixedCells(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { LayOutFixedCells(); });
    Restyle();
    CoverHeaders();
    MarkFocus(this);
    InstallAccessibility(this);
}

int QtGrid::FixedHeightPixels() const
{
    // The number of fixed rows is not checked against the grid when set, so 3 fixed rows in a grid
    // of 2 count as 2 here.
    int height = 0;
    for (int r = 0; r < std::min(fixedRows_, rowCount()); ++r)
        height += rowHeight(r);
    return height;
}

int QtGrid::FixedWidthPixels() const
{
    int width = 0;
    for (int c = 0; c < std::min(fixedCols_, columnCount()); ++c)
        width += columnWidth(c);
    return width;
}

bool QtGrid::InFixedArea(const QPoint& viewportPos) const
{
    // The count tests matter when a drag leaves the viewport. With no fixed rows the height is 0,
    // and y = -5 would otherwise pass as fixed.
    return (fixedRows_ > 0 && viewportPos.y() < FixedHeightPixels()) ||
           (fixedCols_ > 0 && viewportPos.x() < FixedWidthPixels());
}

QModelIndex QtGrid::ShownIndexAt(const QPoint& viewportPos) const
{
    // The fixed cells do not scroll: count their sizes from the viewport's edge.
    const auto fixedAt = [](int pos, int count, const auto& size) {
        // With two fixed rows of 20 pixels, position 25 is past the first edge (20) but before the
        // second (40), so it gives 1. Position 40 gives -1 and belongs to the scrolling cells.
        int edge = 0;
        for (int i = 0; i < count; ++i) {
            edge += size(i);
            if (pos < edge)
                return i;
        }
        return -1;
    };
    const int fixedRow = fixedAt(viewportPos.y(), std::min(fixedRows_, rowCount()),
                                 [this](int r) { return rowHeight(r); });
    const int fixedCol = fixedAt(viewportPos.x(), std::min(fixedCols_, columnCount()),
                                 [this](int c) { return columnWidth(c); });
    // Row and column are decided separately, so a point on a heading row above scrolled columns
    // gives the heading of the column seen there. Beyond the last row or column the index is
    // invalid.
    return model()->index(fixedRow >= 0 ? fixedRow : rowAt(viewportPos.y()),
                          fixedCol >= 0 ? fixedCol : columnAt(viewportPos.x()));
}

void QtGrid::LayOutFixedCells()
{
    // updateGeometries() can get here while the constructor is still at work. The corner view is
    // made last, so once it exists the other two do as well.
    if (!cornerView_)
        return;
    const QRect area = viewport()->geometry();
    const int height = std::min(FixedHeightPixels(), area.height());
    const int width = std::min(FixedWidthPixels(), area.width());
    const QPoint at = area.topLeft();
    auto* cols = static_cast<FixedCellsView*>(fixedColsView_);
    auto* rows = static_cast<FixedCellsView*>(fixedRowsView_);
    auto* corner = static_cast<FixedCellsView*>(cornerView_);
    // Each view follows only the direction in which its cells move: the fixed columns scroll up
    // and down, the fixed rows sideways, the corner not at all.
    cols->Follow(*this, QRect(at, QSize(width, area.height())), 0, verticalScrollBar()->value());
    rows->Follow(*this, QRect(at, QSize(area.width(), height)), horizontalScrollBar()->value(), 0);
    corner->Follow(*this, QRect(at, QSize(width, height)), 0, 0);
}

void QtGrid::StartAfresh()
{
    // Pixel steps let a cell scroll out from under the fixed rows and columns.
    const bool fixed = fixedRows_ > 0 || fixedCols_ > 0;
    // The modes are set before the scroll bars go to 0, because they decide whether a bar counts
    // pixels or whole rows and columns.
    setVerticalScrollMode(fixed ? ScrollPerPixel : ScrollPerItem);
    setHorizontalScrollMode(fixed ? ScrollPerPixel : ScrollPerItem);
    selectionModel()->clearSelection();
    selectionModel()->clearCurrentIndex();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // A bar already at 0 sends no valueChanged, so the fixed cells are laid out here in any case.
    LayOutFixedCells();
}

void QtGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    LayOutFixedCells();
}

bool QtGrid::viewportEvent(QEvent* event)
{
    // A cut-off cell shows its whole text as a tooltip.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = ShownIndexAt(help->pos());
        if (index.isValid() && CellClipped(index.row(), index.column())) {
            QToolTip::showText(help->globalPos(), CellText(index.row(), index.column()), viewport(),
                               ShownCellRect(index.row(), index.column()));
        } else {
            QToolTip::hideText();
        }
        // The event ends here, so the base class does not go on to show a tooltip of its own.
        return true;
    }
    const bool handled = QTableWidget::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        LayOutFixedCells();
    return handled;
}

QRect QtGrid::ShownCellRect(int row, int col) const
{
    // This is the scrolled position. With the grid scrolled down 30 pixels, row 0 has its top at
    // -30, and adding the vertical offset of 30 brings it back to 0.
    QRect shown = visualRect(model()->index(row, col));
    if (shown.isNull())
        return shown;
    // A fixed cell stands where it would be unscrolled.
    if (row < fixedRows_)
        shown.translate(0, verticalOffset());
    if (col < fixedCols_)
        shown.translate(horizontalOffset(), 0);
    return shown;
}

void QtGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // QTableView adds only its notice to a reader, which would number the cell
    // among every row; ours numbers it in the accessible table.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): QTableView's notice is left out.
    QAbstractItemView::currentChanged(current, previous);
    // The current cell can also change from code, as in RestorePlace(), while the focus is
    // elsewhere. A reader must not be told then that the focus moved here.
    if (hasFocus())
        NotifyGridCell(this, QAccessible::Focus, current);
}

void QtGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): QTableView's notice is left out.
    QAbstractItemView::selectionChanged(selected, deselected);
    // Checked first because indexes() builds a list of every cell in the change, which is wasted
    // work when nobody listens.
    if (!QAccessible::isActive())
        return;
    // Only the first cell of each change is reported. If none was added or removed, value(0) gives
    // an invalid index.
    NotifyGridCell(this, QAccessible::SelectionAdd, selected.indexes().value(0));
    NotifyGridCell(this, QAccessible::SelectionRemove, deselected.indexes().value(0));
}

QModelIndex QtGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // With one fixed row, Up from row 1 leads the base class to row 0, and the code below turns
    // that back into row 1.
    if (!next.isValid())
        return next;
    // The cursor stays off the fixed cells, as long as there are others.
    const int row = next.row() < fixedRows_ && rowCount() > fixedRows_ ? fixedRows_ : next.row();
    const int col =
        next.column() < fixedCols_ && columnCount() > fixedCols_ ? fixedCols_ : next.column();
    return model()->index(row, col);
}

void QtGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The base class counts a cell as visible anywhere in the viewport, even under the fixed
    // cells, so the position is corrected afterwards. With 40 pixels of fixed rows and a cell top
    // at 10, the bar goes back by 30.
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // A cell brought into view must not stay hidden under the fixed cells.
    const QRect cell = visualRect(index);
    const int height = FixedHeightPixels();
    const int width = FixedWidthPixels();
    if (index.row() >= fixedRows_ && cell.top() < height)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (height - cell.top()));
    if (index.column() >= fixedCols_ && cell.left() < width)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (width - cell.left()));
}

void QtGrid::Restyle()
{
    const QBrush fixedBrush = palette().button();
    // Rows and columns added by the table start without items. Every cell has one after this loop,
    // which SetText() needs, as it drops text for a cell without an item.
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const bool fixed = r < fixedRows_ || c < fixedCols_;
            // The empty brush takes the grey off a cell that is no longer fixed.
            it->setBackground(fixed ? fixedBrush : QBrush());
            it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
}

void QtGrid::CoverHeaders()
{
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
    for (int r = 0; r < rowCount(); ++r)
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem);
}

void QtGrid::SetViewName(const QString& name)
{
    setAccessibleName(name);
}

void QtGrid::SetHeaderTexts(const QStringList& columns, const QStringList& rows)
{
    // The headers stay hidden: only their items change, which the accessible
    // table reports as its column and row headers.
    CoverHeaders();
    // value() gives an empty string past the end of the list, so a short list clears the remaining
    // headings instead of leaving old ones.
    for (int c = 0; c < columnCount(); ++c)
        horizontalHeaderItem(c)->setText(columns.value(c));
    for (int r = 0; r < rowCount(); ++r)
        verticalHeaderItem(r)->setText(rows.value(r));
}

void QtGrid::SetFixedCols(int n)
{
    fixedCols_ = std::max(0, n);
    Restyle();
    StartAfresh();
}

void QtGrid::SetFixedRows(int n)
{
    fixedRows_ = std::max(0, n);
    Restyle();
    StartAfresh();
}

void QtGrid::SetCols(int n)
{
    n = std::max(0, n);
    // Taken before the count changes, so that only new columns get the default width. Going from 2
    // to 5 sets columns 2, 3 and 4; the others keep theirs.
    const int old = columnCount();
    setColumnCount(n);
    widths_.resize(n);
    for (int c = old; c < n; ++c) {
        widths_[c] = 960;
        horizontalHeader()->resizeSection(c, ToPixels(960));
    }
    Restyle();
    CoverHeaders();
    LayOutFixedCells();
}

void QtGrid::SetRows(int n)
{
    n = std::max(0, n);
    const int old = rowCount();
    setRowCount(n);
    heights_.resize(n);
    for (int r = old; r < n; ++r) {
        heights_[r] = 240;
        verticalHeader()->resizeSection(r, ToPixels(240));
    }
    Restyle();
    CoverHeaders();
    LayOutFixedCells();
}

void QtGrid::SetRowHeight(int row, int twips)
{
    if (row < 0 || row >= rowCount())
        return;
    heights_[row] = twips;
    verticalHeader()->resizeSection(row, ToPixels(twips));
    LayOutFixedCells();
}

void QtGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    // Only the width asked for is stored. Widening for a text changes the header section alone, so
    // ColWidth() still returns this value.
    widths_[col] = twips;
    // A new width is a new layout: the texts written after it widen the column,
    // not those of the view before.
    horizontalHeader()->resizeSection(col, ToPixels(twips));
    LayOutFixedCells();
}

void QtGrid::FitColumn(int col)
{
    // Starts from the width as set, not the present one, so a column can also become narrower
    // again. Set to 64 pixels with texts needing 50 and 90, it gets 90, or 64 when fitting is off.
    int pixels = ToPixels(widths_[col]);
    if (fitsText_)
        for (int r = 0; r < rowCount(); ++r)
            pixels = std::max(pixels, TextPixels(r, col));
    if (columnWidth(col) != pixels)
        horizontalHeader()->resizeSection(col, pixels);
    LayOutFixedCells();
}

void QtGrid::SetFitsText(bool fits)
{
    fitsText_ = fits;
    for (int c = 0; c < columnCount(); ++c)
        FitColumn(c);
}

void QtGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    // Another font (the window's, or the desktop's scale) is other widths.
    if (event->type() == QEvent::FontChange)
        for (int c = 0; c < columnCount(); ++c)
            FitColumn(c);
}

int QtGrid::RowHeight(int row) const
{
    return row >= 0 && row < heights_.size() ? heights_[row] : 0;
}

int QtGrid::ColWidth(int col) const
{
    return col >= 0 && col < widths_.size() ? widths_[col] : 0;
}

void QtGrid::SetText(const QString& text)
{
    // SetRow() and SetCol() accept any number. Outside the grid there is no item, and the text is
    // dropped.
    QTableWidgetItem* it = item(row_, col_);
    if (!it)
        return;
    it->setText(text);
    if (!fitsText_)
        return;
    // Measuring the new text alone is enough to widen the column. A shorter text leaves the width
    // as it is until FitColumn() runs.
    if (const int pixels = TextPixels(row_, col_); pixels > columnWidth(col_)) {
        horizontalHeader()->resizeSection(col_, pixels);
        LayOutFixedCells();
    }
}

QString QtGrid::CellText(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

int QtGrid::TextPixels(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    // An empty cell needs no margins either, so it neither widens a column nor counts as clipped.
    if (!it || it->text().isEmpty())
        return 0;
    // An item without a font of its own is drawn in the grid's.
    const QVariant own = it->data(Qt::FontRole);
    const QFontMetrics metrics(own.isValid() ? own.value<QFont>() : font(), viewport());
    // The margin applies on both sides: a text 50 pixels wide with a margin of 3 needs 56.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return metrics.horizontalAdvance(it->text()) + 2 * margin;
}

bool QtGrid::CellClipped(int row, int col) const
{
    // Uses the same measure as the fitting, so a column exactly as wide as its text needs is not
    // clipped.
    return TextPixels(row, col) > columnWidth(col);
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the user's place in a grid whose cells are written anew: the rows
// are found again by their keys.
#include "QtGrid.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace tk {

// Saves the current cell, the selected block and the scroll position, with each row identified by
// its text in column 0, and finds them again after the cells are rewritten. Place() only reads the
// grid. RestorePlace() looks up each saved row through RowOf(), limits columns to those that are
// left, and sets the current cell, then the selection, then the scroll.
GridPlace::Row QtGrid::RowAt(int row) const
{
    return {CellText(row, 0), row};
}

int QtGrid::RowOf(const GridPlace::Row& row) const
{
    const int first = std::min(fixedRows_, rowCount());
    int found = -1;
    // Several rows may hold the key. A later one wins only if strictly nearer: saved at 5 and
    // found at 4 and 6, the result is 4.
    for (int r = first; r < rowCount(); ++r)
        if (CellText(r, 0) == row.Key &&
            (found < 0 || std::abs(r - row.Index) < std::abs(found - row.Index)))
            found = r;
    if (found >= 0 || rowCount() <= first)
        return found;
    return std::clamp(row.Index, first, rowCount() - 1);
}

GridPlace QtGrid::Place() const
{
    GridPlace place;
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        place.Current = RowAt(current.row());
        place.CurrentCol = current.column();
    }
    place.Selected = SelectedBlock();
    if (place.Selected) {
        place.SelectedTop = RowAt(place.Selected->Top);
        place.SelectedBottom = RowAt(place.Selected->Bottom);
    }
    // This row may be partly hidden under the fixed rows. If it starts 6 pixels above their lower
    // edge, TopOffset is -6.
    const int top = rowAt(FixedHeightPixels());
    if (top >= 0) {
        place.Top = RowAt(top);
        place.TopOffset = rowViewportPosition(top) - FixedHeightPixels();
    }
    place.ScrollX = horizontalScrollBar()->value();
    return place;
}

void QtGrid::RestorePlace(const GridPlace& place)
{
    QItemSelectionModel* selection = selectionModel();
    if (place.Current.Index >= 0) {
        const int row = RowOf(place.Current);
        const int col = std::min(place.CurrentCol, columnCount() - 1);
        // NoUpdate moves the current cell without selecting it, so the selection depends only on
        // the saved block below.
        if (row >= 0 && col >= 0)
            selection->setCurrentIndex(model()->index(row, col), QItemSelectionModel::NoUpdate);
    }
    if (place.Selected) {
        const int top = RowOf(place.SelectedTop);
        // If the two end rows have changed order, the block shrinks to the top row instead of
        // turning upside down.
        const int bottom = std::max(top, RowOf(place.SelectedBottom));
        const int right = std::min(place.Selected->Right, columnCount() - 1);
        if (top >= 0 && right >= place.Selected->Left)
            selection->select(QItemSelection(model()->index(top, place.Selected->Left),
                                             model()->index(bottom, right)),
                              QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clearSelection();
    }
    if (place.Top.Index >= 0) {
        const int top = RowOf(place.Top);
        if (top >= 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + rowViewportPosition(top) -
                                          FixedHeightPixels() - place.TopOffset);
    }
    horizontalScrollBar()->setValue(place.ScrollX);
}

} // namespace tk

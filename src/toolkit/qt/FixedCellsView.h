// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid's fixed rows and columns: views of the grid's own cells over part of
// its viewport.

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace tk {

// A view of the grid's own cells over part of its viewport: the fixed rows or
// columns, which stay in place while the cells under them scroll.
class FixedCellsView : public QTableView
{
public:
    explicit FixedCellsView(QTableView* grid) : QTableView(grid)
    {
        setModel(grid->model());
        setSelectionModel(grid->selectionModel());
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        horizontalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setMinimumSectionSize(0);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        setEditTriggers(NoEditTriggers);
        setWordWrap(false);
        setTextElideMode(Qt::ElideNone);
        // Clicks and the wheel reach the grid underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAutoScroll(false);
        hide();
    }

    // Only the grid moves it: the current cell, shared with the grid, must not.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    // The grid tells a reader of its current and selected cells; these views of
    // the same cells, which never have the focus, keep quiet about them: what
    // QTableView adds to these is only its notice to a reader.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): QTableView's notice is left out.
        QAbstractItemView::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): QTableView's notice is left out.
        QAbstractItemView::selectionChanged(selected, deselected);
    }

public:
    // Takes the grid's sizes and shows it at geometry, scrolled by (x, y) pixels.
    void Follow(const QTableView& grid, const QRect& geometry, int x, int y)
    {
        setVisible(!geometry.isEmpty());
        if (geometry.isEmpty())
            return;
        setGeometry(geometry);
        for (int r = 0; r < model()->rowCount(); ++r)
            if (rowHeight(r) != grid.rowHeight(r))
                setRowHeight(r, grid.rowHeight(r));
        for (int c = 0; c < model()->columnCount(); ++c)
            if (columnWidth(c) != grid.columnWidth(c))
                setColumnWidth(c, grid.columnWidth(c));
        updateGeometries();
        horizontalScrollBar()->setValue(x);
        verticalScrollBar()->setValue(y);
        raise();
    }
};

} // namespace tk

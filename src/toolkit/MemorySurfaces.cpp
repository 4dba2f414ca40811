// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemorySurfaces.h"

#include <algorithm>

namespace tk {

// Implements in memory the parts of the surfaces that need more than a stored value: a 16-colour
// palette, a text grid and a message box. The grid keeps its cells row after row in one vector,
// and every change of size goes through Resize, which keeps that vector and the height and width
// lists in step with the counts. The message box records what it is shown and replies from a
// queue.
Rgb PaletteColour(int index)
{
    static constexpr Rgb palette[16] = {
        MakeRgb(0, 0, 0),       MakeRgb(0, 0, 128),   MakeRgb(0, 128, 0),   MakeRgb(0, 128, 128),
        MakeRgb(128, 0, 0),     MakeRgb(128, 0, 128), MakeRgb(128, 128, 0), MakeRgb(192, 192, 192),
        MakeRgb(128, 128, 128), MakeRgb(0, 0, 255),   MakeRgb(0, 255, 0),   MakeRgb(0, 255, 255),
        MakeRgb(255, 0, 0),     MakeRgb(255, 0, 255), MakeRgb(255, 255, 0), MakeRgb(255, 255, 255),
    };
    return index >= 0 && index < 16 ? palette[index] : palette[0];
}

void MemoryGrid::Resize()
{
    // A negative count would become a huge size in the casts below.
    rows_ = std::max(rows_, 0);
    cols_ = std::max(cols_, 0);
    // The setters have already overwritten the counts, so the old shape is read from the width and
    // height lists, which still match the cells.
    const int oldCols = widths_.empty() ? 0 : static_cast<int>(widths_.size());
    const int oldRows = heights_.empty() ? 0 : static_cast<int>(heights_.size());
    // Keep the texts of cells that stay inside the grid, as the grid control does:
    // with the same columns, rows go or come at the end.
    if (cols_ == oldCols) {
        // With unchanged columns no cell's index moves, so resizing at the end is enough.
        cells_.resize(static_cast<size_t>(rows_) * static_cast<size_t>(cols_));
        heights_.resize(static_cast<size_t>(rows_), 240);
        return;
    }
    // A new column count moves every later row: going from 2 to 3 columns, cell (1, 0) shifts from
    // index 2 to 3. Hence the copy by row and column, each side with its own width.
    std::vector<QString> cells(static_cast<size_t>(rows_) * static_cast<size_t>(cols_));
    for (int r = 0; r < std::min(rows_, oldRows); ++r)
        for (int c = 0; c < std::min(cols_, oldCols); ++c)
            cells[static_cast<size_t>(r * cols_ + c)] =
                cells_[static_cast<size_t>(r * oldCols + c)];
    cells_ = std::move(cells);
    // The defaults reach only added rows and columns; sizes set earlier survive.
    heights_.resize(static_cast<size_t>(rows_), 240);
    widths_.resize(static_cast<size_t>(cols_), 960);
}

void MemoryGrid::SetCols(int n)
{
    // The current cell is not moved, so after shrinking it may lie outside the grid.
    cols_ = n;
    Resize();
}

void MemoryGrid::SetRows(int n)
{
    rows_ = n;
    Resize();
}

void MemoryGrid::SetRowHeight(int row, int twips)
{
    if (row >= 0 && row < rows_)
        heights_[static_cast<size_t>(row)] = twips;
}

void MemoryGrid::SetColWidth(int col, int twips)
{
    if (col >= 0 && col < cols_)
        widths_[static_cast<size_t>(col)] = twips;
}

int MemoryGrid::RowHeight(int row) const
{
    return row >= 0 && row < rows_ ? heights_[static_cast<size_t>(row)] : 0;
}

int MemoryGrid::ColWidth(int col) const
{
    return col >= 0 && col < cols_ ? widths_[static_cast<size_t>(col)] : 0;
}

void MemoryGrid::SetText(const QString& text)
{
    // Text for a current cell outside the grid is dropped.
    if (row_ >= 0 && row_ < rows_ && col_ >= 0 && col_ < cols_)
        cells_[static_cast<size_t>(row_ * cols_ + col_)] = text;
}

QString MemoryGrid::CellText(int row, int col) const
{
    // Text() relies on this check too, as the current row and column are stored unchecked.
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return {};
    return cells_[static_cast<size_t>(row * cols_ + col)];
}

QList<QStringList> MemoryGrid::Rows_() const
{
    QList<QStringList> out;
    for (int r = 0; r < rows_; ++r) {
        QStringList row;
        for (int c = 0; c < cols_; ++c)
            row << CellText(r, c);
        out << row;
    }
    return out;
}

MsgAnswer MemoryMessageBox::Show(const QString& text, MsgStyle style)
{
    // Recorded before the reply, so unexpected boxes appear in the list as well. A queued answer
    // is returned whatever the style.
    shown_.append({text, style});
    if (!answers_.isEmpty())
        return answers_.takeFirst();
    ++unexpected_;
    return style == MsgStyle::RetryCancelExclamation ? MsgAnswer::Cancel : MsgAnswer::Ok;
}

QStringList MemoryMessageBox::Texts() const
{
    QStringList out;
    for (const auto& m : shown_)
        out << m.Text;
    return out;
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The small surfaces that the logic writes to. The windows implement them with
// Qt Widgets (toolkit/qt); tests and the report command use the in-memory ones
// (MemorySurfaces.h). Sizes and positions are in twips.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tk {

// A text that a label or a button shows.
class Caption
{
public:
    virtual ~Caption() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
};

// A block of cells, inclusive, in the rows and columns of a view whose heading
// row is row 0.
struct CellRange
{
    int Top = 0;
    int Left = 0;
    int Bottom = 0;
    int Right = 0;
};

// The grid control: cells addressed through the current row and column, as the
// windows' code addresses them.
class Grid
{
public:
    virtual ~Grid() = default;

    virtual void SetFixedCols(int n) = 0;
    virtual void SetFixedRows(int n) = 0;
    virtual void SetCols(int n) = 0;
    virtual void SetRows(int n) = 0;
    virtual int Cols() const = 0;
    virtual int Rows() const = 0;
    virtual int FixedCols() const = 0;
    virtual int FixedRows() const = 0;
    virtual void SetRowHeight(int row, int twips) = 0;
    virtual void SetColWidth(int col, int twips) = 0;
    virtual int RowHeight(int row) const = 0;
    virtual int ColWidth(int col) const = 0;

    virtual void SetRow(int row) = 0;
    virtual void SetCol(int col) = 0;
    virtual int Row() const = 0;
    virtual int Col() const = 0;
    // Text of the current cell.
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() const = 0;

    // Read any cell without moving the current cell ("" outside the grid).
    virtual QString CellText(int row, int col) const = 0;

    // What a screen reader reads and nothing draws: the grid's name (its view and
    // month), and the headings of its columns and rows; a heading not given is "".
    virtual void SetViewName(const QString& name) = 0;
    virtual void SetHeaderTexts(const QStringList& columns, const QStringList& rows) = 0;

    void SetCell(int row, int col, const QString& text)
    {
        SetRow(row);
        SetCol(col);
        SetText(text);
    }
};

class ProgressBar
{
public:
    virtual ~ProgressBar() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetValue(int value) = 0; // 0..100
    virtual int Value() const = 0;
    virtual bool IsVisible() const = 0;
};

// Lets pending window events run. Returns the number of the program's windows
// still open; 0 tells a long task that nobody is left to show its result to.
class EventPump
{
public:
    virtual ~EventPump() = default;
    virtual int Pump() = 0;
};

// A colour as 0xRRGGBB.
using Rgb = quint32;

constexpr Rgb MakeRgb(int r, int g, int b)
{
    return (static_cast<Rgb>(r & 0xff) << 16) | (static_cast<Rgb>(g & 0xff) << 8) |
           static_cast<Rgb>(b & 0xff);
}

// The standard 16-colour palette (QBColor) by index 0..15; other indexes give black.
Rgb PaletteColour(int index);

// A drawing area in twips, one pixel wide pens, no retained image.
class Canvas
{
public:
    virtual ~Canvas() = default;
    virtual void Clear() = 0;
    virtual void Line(int x1, int y1, int x2, int y2, Rgb colour) = 0;
    virtual void Box(int x1, int y1, int x2, int y2, Rgb colour) = 0;
    // Filled and outlined in the same colour.
    virtual void FilledBox(int x1, int y1, int x2, int y2, Rgb colour) = 0;
};

} // namespace tk

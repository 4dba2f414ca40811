// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plain in-memory surfaces for tests, the report command and the benchmarks.

#include "MessageBox.h"
#include "Surfaces.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

namespace tk {

class MemoryCaption : public Caption
{
public:
    MemoryCaption() = default;
    explicit MemoryCaption(const QString& text) : text_(text) {}
    QString Text() const override { return text_; }
    void SetText(const QString& text) override { text_ = text; }

private:
    QString text_;
};

class MemoryGrid : public Grid
{
public:
    void SetFixedCols(int n) override { fixedCols_ = n; }
    void SetFixedRows(int n) override { fixedRows_ = n; }
    void SetCols(int n) override;
    void SetRows(int n) override;
    int Cols() const override { return cols_; }
    int Rows() const override { return rows_; }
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
    void SetViewName(const QString& name) override { viewName_ = name; }
    void SetHeaderTexts(const QStringList& columns, const QStringList& rows) override
    {
        columnHeaders_ = columns;
        rowHeaders_ = rows;
    }
    QString ViewName() const { return viewName_; }
    QStringList ColumnHeaders() const { return columnHeaders_; }
    QStringList RowHeaders() const { return rowHeaders_; }

    // Every row as its cells, for printing and comparing.
    QList<QStringList> Rows_() const;
    // Every cell, row after row (Cols() to a row).
    const std::vector<QString>& Cells_() const { return cells_; }

private:
    void Resize();
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 0, col_ = 0;
    std::vector<QString> cells_ = std::vector<QString>(4);
    std::vector<int> heights_ = std::vector<int>(2, 240);
    std::vector<int> widths_ = std::vector<int>(2, 960);
    QString viewName_;
    QStringList columnHeaders_, rowHeaders_;
};

class MemoryProgressBar : public ProgressBar
{
public:
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetValue(int value) override
    {
        value_ = value;
        ++sets_;
    }
    int Value() const override { return value_; }
    bool IsVisible() const override { return visible_; }
    int SetCount() const { return sets_; }

private:
    bool visible_ = false;
    int value_ = 0;
    int sets_ = 0;
};

// Counts its calls. OnPump, when set, runs inside each call (a test's way to act
// "during" a long task) and its result is the number of windows open.
class MemoryEventPump : public EventPump
{
public:
    int Pump() override
    {
        ++calls_;
        return OnPump ? OnPump() : windows_;
    }
    void SetWindowsOpen(int n) { windows_ = n; }
    long long Calls() const { return calls_; }
    std::function<int()> OnPump;

private:
    long long calls_ = 0;
    int windows_ = 1;
};

// Answers from a queue; with the queue empty it answers OK (or Cancel for a
// Retry/Cancel box, so that a retry loop always ends) and notes the box as
// unexpected.
class MemoryMessageBox : public MessageBox
{
public:
    struct Shown
    {
        QString Text;
        MsgStyle Style;
    };
    MsgAnswer Show(const QString& text, MsgStyle style) override;
    void Queue(MsgAnswer answer) { answers_.append(answer); }
    const QList<Shown>& Messages() const { return shown_; }
    QStringList Texts() const;
    int Unexpected() const { return unexpected_; }
    void Clear()
    {
        shown_.clear();
        answers_.clear();
        unexpected_ = 0;
    }

private:
    QList<Shown> shown_;
    QList<MsgAnswer> answers_;
    int unexpected_ = 0;
};

// Records every drawing operation in order.
class RecordingCanvas : public Canvas
{
public:
    enum class Op
    {
        Clear,
        Line,
        Box,
        FilledBox
    };
    struct Call
    {
        Op Kind;
        int X1, Y1, X2, Y2;
        Rgb Colour;
        bool operator==(const Call&) const = default;
    };
    void Clear() override { calls_.push_back({Op::Clear, 0, 0, 0, 0, 0}); }
    void Line(int x1, int y1, int x2, int y2, Rgb c) override
    {
        calls_.push_back({Op::Line, x1, y1, x2, y2, c});
    }
    void Box(int x1, int y1, int x2, int y2, Rgb c) override
    {
        calls_.push_back({Op::Box, x1, y1, x2, y2, c});
    }
    void FilledBox(int x1, int y1, int x2, int y2, Rgb c) override
    {
        calls_.push_back({Op::FilledBox, x1, y1, x2, y2, c});
    }
    const std::vector<Call>& Calls() const { return calls_; }
    void Reset() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

} // namespace tk

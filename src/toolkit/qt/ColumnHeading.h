// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <functional>

namespace tk {

// A label of words spaced by blanks that stand over the columns of a grid: the
// text stays as written (what a reader reads), but each word is drawn from the
// left edge its column has now, whatever the font's blanks are worth. Without
// column edges it is drawn as a plain label.
class ColumnHeading : public QLabel
{
    Q_OBJECT
public:
    using ColumnEdges = std::function<QList<int>()>;

    explicit ColumnHeading(const QString& text, QWidget* parent = nullptr);

    // Where each word starts, in the label's pixels, asked for at every paint;
    // an empty list draws the text as it is.
    void SetColumnEdges(ColumnEdges edges);

    // The words as drawn now: where each one stands (empty for a plain label).
    QList<QRect> WordPlaces() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColumnEdges edges_;
};

} // namespace tk

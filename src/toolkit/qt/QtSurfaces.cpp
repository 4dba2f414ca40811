// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSurfaces.h"

#include "Form.h"
#include "toolkit/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace tk {

QColor ToQColor(Rgb c)
{
    return QColor(static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff),
                  static_cast<int>(c & 0xff));
}

QtGrid::QtGrid(QWidget* parent) : QTableWidget(2, 2, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    // The grid clips a long text at the cell edge, without an ellipsis.
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    heights_ = {240, 240};
    widths_ = {960, 960};
    for (int r = 0; r < 2; ++r)
        verticalHeader()->resizeSection(r, ToPixels(240));
    for (int c = 0; c < 2; ++c)
        horizontalHeader()->resizeSection(c, ToPixels(960));
    Restyle();
}

void QtGrid::Restyle()
{
    const QBrush fixedBrush = palette().button();
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const bool fixed = r < fixedRows_ || c < fixedCols_;
            it->setBackground(fixed ? fixedBrush : QBrush());
            it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
}

void QtGrid::SetFixedCols(int n)
{
    fixedCols_ = std::max(0, n);
    Restyle();
}

void QtGrid::SetFixedRows(int n)
{
    fixedRows_ = std::max(0, n);
    Restyle();
}

void QtGrid::SetCols(int n)
{
    n = std::max(0, n);
    const int old = columnCount();
    setColumnCount(n);
    widths_.resize(n);
    for (int c = old; c < n; ++c) {
        widths_[c] = 960;
        horizontalHeader()->resizeSection(c, ToPixels(960));
    }
    Restyle();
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
}

void QtGrid::SetRowHeight(int row, int twips)
{
    if (row < 0 || row >= rowCount())
        return;
    heights_[row] = twips;
    verticalHeader()->resizeSection(row, ToPixels(twips));
}

void QtGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    widths_[col] = twips;
    horizontalHeader()->resizeSection(col, ToPixels(twips));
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
    if (QTableWidgetItem* it = item(row_, col_))
        it->setText(text);
}

QString QtGrid::CellText(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

namespace {
int ButtonValue(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return LeftButton;
    case Qt::RightButton:
        return RightButton;
    case Qt::MiddleButton:
        return MiddleButton;
    default:
        return 0;
    }
}

int ShiftValue(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

void QtGrid::mousePressEvent(QMouseEvent* event)
{
    QTableWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    emit GridMouseDown(ButtonValue(event->button()), ShiftValue(event->modifiers()), ToTwips(p.x()),
                       ToTwips(p.y()));
}

void QtGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    emit GridMouseUp(ButtonValue(event->button()), ShiftValue(event->modifiers()), ToTwips(p.x()),
                     ToTwips(p.y()));
}

QtProgressBar::QtProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setTextVisible(false);
}

int QtEventPump::Pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    int open = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (qobject_cast<Form*>(w) && w->isVisible())
            ++open;
    return open;
}

PainterCanvas::PainterCanvas(QPainter& painter, const QColor& background, const QSize& pixels)
    : painter_(painter), background_(background), size_(pixels)
{}

namespace {
QPointF At(int x, int y)
{
    return {static_cast<double>(x) / TwipsPerPixel, static_cast<double>(y) / TwipsPerPixel};
}

QRectF Between(int x1, int y1, int x2, int y2)
{
    return QRectF(At(x1, y1), At(x2, y2)).normalized();
}
} // namespace

void PainterCanvas::Clear()
{
    painter_.fillRect(QRect(QPoint(0, 0), size_), background_);
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2, Rgb colour)
{
    painter_.setPen(QPen(ToQColor(colour), 0));
    painter_.drawLine(At(x1, y1), At(x2, y2));
}

void PainterCanvas::Box(int x1, int y1, int x2, int y2, Rgb colour)
{
    painter_.setPen(QPen(ToQColor(colour), 0));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(Between(x1, y1, x2, y2));
}

void PainterCanvas::FilledBox(int x1, int y1, int x2, int y2, Rgb colour)
{
    const QColor c = ToQColor(colour);
    painter_.setPen(QPen(c, 0));
    painter_.setBrush(c);
    painter_.drawRect(Between(x1, y1, x2, y2));
    painter_.setBrush(Qt::NoBrush);
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusMark.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <cmath>

namespace tk {

namespace {

double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Channel(rgb.red()) + 0.7152 * Channel(rgb.green()) +
           0.0722 * Channel(rgb.blue());
}

// Gives the view a current item when the keyboard brings the focus in. Not the
// delegate's job: a delegate takes the events it filters for an editor's.
class CurrentOnFocus : public QObject
{
public:
    explicit CurrentOnFocus(QAbstractItemView* view) : QObject(view), view_(view)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view_ && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            MakeCurrent();
        return false;
    }

private:
    void MakeCurrent()
    {
        const QAbstractItemModel* model = view_->model();
        if (!model || !view_->selectionModel() || view_->currentIndex().isValid())
            return;
        const QModelIndex root = view_->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r) {
            for (int c = 0; c < model->columnCount(root); ++c) {
                const QModelIndex index = model->index(r, c, root);
                const Qt::ItemFlags flags = model->flags(index);
                if (flags.testFlag(Qt::ItemIsEnabled) && flags.testFlag(Qt::ItemIsSelectable)) {
                    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                    return;
                }
            }
        }
    }

    QAbstractItemView* view_;
};

class FocusMarkDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain(option);
        const bool focus = plain.state.testFlag(QStyle::State_HasFocus);
        plain.state.setFlag(QStyle::State_HasFocus, false);
        QStyledItemDelegate::paint(painter, plain, index);
        if (!focus)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(Qt::NoPen);
        painter->setBrush(FocusMarkColour(Background(option, index)));
        // A frame of whole pixels just inside the item.
        const QRect r = option.rect;
        const int w = std::min({FocusMarkWidth, r.width() / 2, r.height() / 2});
        painter->drawRect(QRect(r.left(), r.top(), r.width(), w));
        painter->drawRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w));
        painter->drawRect(QRect(r.left(), r.top(), w, r.height()));
        painter->drawRect(QRect(r.right() - w + 1, r.top(), w, r.height()));
        painter->restore();
    }

private:
    static QColor Background(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        const QPalette::ColorGroup group =
            option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        if (option.state.testFlag(QStyle::State_Selected))
            return option.palette.color(group, QPalette::Highlight);
        const QVariant own = index.data(Qt::BackgroundRole);
        if (own.canConvert<QBrush>() && own.value<QBrush>().style() != Qt::NoBrush)
            return own.value<QBrush>().color();
        return option.palette.color(group, QPalette::Base);
    }
};

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusMarkColour(const QColor& background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

void MarkFocusClearly(QAbstractItemView* view)
{
    if (!view || dynamic_cast<FocusMarkDelegate*>(view->itemDelegate()))
        return;
    view->setItemDelegate(new FocusMarkDelegate(view));
    new CurrentOnFocus(view);
}

} // namespace tk

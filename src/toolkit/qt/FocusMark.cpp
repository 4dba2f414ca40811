// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusMark.h"

#include "FocusStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStyledItemDelegate>

namespace tk {

namespace {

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
        // Focus from a mouse click is left out: the click itself decides which item becomes
        // current.
        if (watched == view_ && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            MakeCurrent();
        return false;
    }

private:
    // Takes the first enabled and selectable item, row by row, below the view's root index. A
    // current item that is already there stays.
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
                    // NoUpdate moves the current index without selecting anything, so tabbing into
                    // the view does not change the selection.
                    view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                    return;
                }
            }
        }
    }

    QAbstractItemView* view_;
};

// Frames the view's viewport while the view has the focus and no current item
// to mark, as an empty list has none. A widget over the viewport: nothing that
// the view paints there comes through a delegate or the style.
class EmptyViewMark : public QWidget
{
public:
    explicit EmptyViewMark(QAbstractItemView* view) : QWidget(view->viewport()), view_(view)
    {
        // The overlay covers the whole viewport, so clicks have to pass through it to reach the
        // items.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // This follows the selection model the view has now. setModel() gives a view a new one, so
        // the model should be in place first.
        if (const QItemSelectionModel* selection = view->selectionModel())
            connect(selection, &QItemSelectionModel::currentChanged, this, &EmptyViewMark::Follow);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
            if (watched == view_ || watched == view_->viewport())
                Follow();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaintFocusMark(&painter, rect(), FocusMarkColour(palette().color(QPalette::Base)));
    }

private:
    void Follow()
    {
        // Runs on focus changes, viewport resizes and changes of the current item, so the frame
        // goes as soon as an item becomes current.
        const bool shown = view_->hasFocus() && !view_->currentIndex().isValid();
        if (shown) {
            setGeometry(view_->viewport()->rect());
            raise();
        }
        setVisible(shown);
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
        // The focus flag is cleared so that the style draws no focus sign of its own; the mark is
        // then painted over the finished item.
        plain.state.setFlag(QStyle::State_HasFocus, false);
        QStyledItemDelegate::paint(painter, plain, index);
        if (!focus)
            return;
        PaintFocusMark(painter, option.rect, FocusMarkColour(Background(option, index)));
    }

private:
    static QColor Background(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        // A selected item is judged by the highlight colour even if it has a background brush of
        // its own; Base serves when neither applies.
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

// The buttons that exclude one another with button: its exclusive group, or the
// auto-exclusive buttons beside it.
QList<QAbstractButton*> ExclusiveGroupOf(QAbstractButton* button)
{
    // A QButtonGroup decides alone: if it is not exclusive the result is empty, and TabToChoice()
    // then changes nothing.
    if (const QButtonGroup* group = button->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
    QList<QAbstractButton*> mates;
    if (!button->autoExclusive() || !button->parentWidget())
        return mates;
    const auto siblings =
        button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    // The result includes button itself. Siblings that belong to a QButtonGroup are skipped, as
    // they exclude one another there.
    for (QAbstractButton* b : siblings)
        if (b->autoExclusive() && b->isCheckable() && !b->group())
            mates.append(b);
    return mates;
}

// What Qt does when a button of the group gets the focus: Tab reaches the
// group at this button alone.
void TabToChoice(QAbstractButton* checked)
{
    // With the second of three buttons checked, the second gains the Tab bit and the other two
    // lose it. The other policy bits, such as click focus, stay as they were.
    for (QAbstractButton* b : ExclusiveGroupOf(checked)) {
        const Qt::FocusPolicy policy = b->focusPolicy();
        b->setFocusPolicy(b == checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// Moves one frame per window to the control that has the focus.
class FocusMarker : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            if (!frame_)
                frame_ = new QFocusFrame(control->window());
            frame_->setWidget(control);
            frame_->show();
        } else if (event->type() == QEvent::FocusOut && frame_ && frame_->widget() == control) {
            frame_->setWidget(nullptr);
            frame_->hide();
        }
        return false;
    }

private:
    QPointer<QFocusFrame> frame_;
};

// The view's current item carries the mark while the view has the focus.
void MarkCurrentItem(QAbstractItemView* view)
{
    if (dynamic_cast<FocusMarkDelegate*>(view->itemDelegate()))
        return;
    view->setItemDelegate(new FocusMarkDelegate(view));
    new CurrentOnFocus(view);
    new EmptyViewMark(view);
}

// A control that takes the focus only so that a reader can reach it (a figure,
// a drawing) shows a frame round it while it has the focus.
void FrameWhenFocused(QWidget* control)
{
    control->setFocusPolicy(Qt::TabFocus);
    QWidget* window = control->window();
    // FocusMarker has no meta-object of its own: found by its name.
    const QString name = QStringLiteral("kelbrinFocusMarker");
    QObject* marker = window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!marker) {
        marker = new FocusMarker(window);
        marker->setObjectName(name);
    }
    control->installEventFilter(marker);
}

} // namespace

void MarkFocus(QWidget* widget)
{
    if (!widget)
        return;
    if (widget->isWindow())
        InstallFocusStyle();
    else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        MarkCurrentItem(view);
    else
        FrameWhenFocused(widget);
}

void EnterRadioGroupsAtChoice(QWidget* window)
{
    const auto buttons = window->findChildren<QRadioButton*>();
    for (QRadioButton* b : buttons) {
        // findChildren() also descends into child windows, whose buttons are not this window's
        // concern.
        if (b->window() != window)
            continue;
        if (b->isChecked())
            TabToChoice(b);
        // Only the button switched on acts, as it sets the policies of its whole group. A group
        // with nothing checked keeps its policies until a choice is made.
        QObject::connect(b, &QAbstractButton::toggled, b, [b](bool on) {
            if (on)
                TabToChoice(b);
        });
    }
}

} // namespace tk

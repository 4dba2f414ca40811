// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusStyle.h"

#include "FocusPaint.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace tk {

namespace {

constexpr QStyle::State FocusStates = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;

// The style underneath draws the control as if it had no focus (no faint frame,
// no tinted border that a default button has too), and the mark goes on top.
class FocusStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && option->state.testFlag(State_HasFocus) &&
            (element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton)) {
            QStyleOptionButton plain(*button);
            plain.state &= ~FocusStates;
            QProxyStyle::drawControl(element, &plain, painter, widget);
            PaintFocusMark(painter, MarkRect(element, option, widget), MarkColour(option, widget));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control == CC_ComboBox && combo && option->state.testFlag(State_HasFocus)) {
            QStyleOptionComboBox plain(*combo);
            plain.state &= ~FocusStates;
            QProxyStyle::drawComplexControl(control, &plain, painter, widget);
            PaintFocusMark(painter, option->rect, MarkColour(option, widget));
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_FrameLineEdit:
            if (option->state.testFlag(State_HasFocus)) {
                QStyleOption plain(*option);
                plain.state &= ~FocusStates;
                QProxyStyle::drawPrimitive(element, &plain, painter, widget);
                PaintFocusMark(painter, option->rect, MarkColour(option, widget));
                return;
            }
            break;
        case PE_FrameFocusRect: {
            // Whatever else shows its focus with the style's frame (an item in a
            // view we have not given our own delegate) shows the mark instead.
            const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
            PaintFocusMark(painter, option->rect,
                           FocusMarkColour(focus && focus->backgroundColor.isValid()
                                               ? focus->backgroundColor
                                               : Behind(option, widget)));
            return;
        }
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // A push button's mark is its edge. A check box's or radio button's goes round
    // its text where the style puts its own frame, a pixel further out where the
    // control has the room, so that the text keeps clear of it.
    QRect MarkRect(ControlElement element, const QStyleOption* option, const QWidget* widget) const
    {
        if (element == CE_PushButton)
            return option->rect;
        const QRect text =
            subElementRect(element == CE_CheckBox ? SE_CheckBoxFocusRect : SE_RadioButtonFocusRect,
                           option, widget);
        return text.adjusted(-1, -1, 1, 1).intersected(option->rect);
    }

    // The colour around the control: its parents', else the window colour of its palette.
    static QColor Behind(const QStyleOption* option, const QWidget* widget)
    {
        const QColor background = BackgroundBehind(widget);
        return background.isValid() ? background : option->palette.color(QPalette::Window);
    }

    static QColor MarkColour(const QStyleOption* option, const QWidget* widget)
    {
        return FocusMarkColour(Behind(option, widget));
    }
};

} // namespace

void InstallFocusStyle()
{
    QStyle* current = QApplication::style();
    if (dynamic_cast<FocusStyle*>(current))
        return;
    // A style of the same kind as the one in use (the desktop's, or -style),
    // which the proxy owns; QApplication keeps or deletes the old one as it sees fit.
    QApplication::setStyle(new FocusStyle(QStyleFactory::create(current->name())));
}

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt Widgets implementations of the toolkit's surfaces (the grid in QtGrid.h).

#include "QtGrid.h"
#include "toolkit/Surfaces.h"
#include "toolkit/paint/PainterCanvas.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace tk {

// The caption of a label or a button. Holds the widget weakly: a caption whose
// window is gone reads "" and ignores writes.
template <typename W>
class WidgetCaption : public Caption
{
public:
    explicit WidgetCaption(W* widget) : widget_(widget) {}
    QString Text() const override { return widget_ ? widget_->text() : QString(); }
    void SetText(const QString& text) override
    {
        if (widget_)
            widget_->setText(text);
    }

private:
    QPointer<W> widget_;
};
using LabelCaption = WidgetCaption<QLabel>;
using ButtonCaption = WidgetCaption<QAbstractButton>;

class QtProgressBar : public QProgressBar, public ProgressBar
{
    Q_OBJECT
public:
    explicit QtProgressBar(QWidget* parent = nullptr);
    void SetVisible(bool visible) override { QProgressBar::setVisible(visible); }
    void SetValue(int v) override { QProgressBar::setValue(v); }
    int Value() const override { return QProgressBar::value(); }
    bool IsVisible() const override { return !isHidden(); }
};

// Processes pending events; counts the program's windows still open.
class QtEventPump : public EventPump
{
public:
    int Pump() override;
};

} // namespace tk

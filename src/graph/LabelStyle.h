// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Surfaces.h"

#include <QLabel>
#include <optional>

namespace graph {

// How the graph and comparison windows draw their labels.
struct LabelLook
{
    tk::Rgb Text = tk::MakeRgb(0, 0, 0);
    // No background colour leaves the label transparent.
    std::optional<tk::Rgb> Back;
    bool Bold = false;
    bool Border = false;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;
};

// A label named after its control ("Label14(0)"), placed in twips.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const LabelLook& look,
                  int left, int top, int width, int height);

} // namespace graph

// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabelStyle.h"

#include "toolkit/qt/Form.h"
#include "toolkit/qt/QtSurfaces.h"

namespace graph {

// Builds a label from a LabelLook. Text colour and alignment are set for every label, while
// background, bold and border are touched only when the look asks for them. The parent owns the
// label, so the caller keeps a plain pointer.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const LabelLook& look,
                  int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(look.Align);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, tk::ToQColor(look.Text));
    if (look.Back) {
        pal.setColor(QPalette::Window, tk::ToQColor(*look.Back));
        // Without this the Window colour set above would not be painted.
        label->setAutoFillBackground(true);
    }
    label->setPalette(pal);
    if (look.Bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    if (look.Border) {
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Plain);
        label->setLineWidth(1);
    }
    tk::Form::Place(label, left, top, width, height);
    return label;
}

} // namespace graph

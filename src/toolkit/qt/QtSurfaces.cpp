// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSurfaces.h"

#include "Form.h"

#include <QApplication>

namespace tk {

// Sets up a percentage bar that shows no text, and processes pending events before counting the
// visible top-level Form windows; hidden forms and other widgets do not count.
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

} // namespace tk

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window over May 1996 on the 10th under the normal tariff: 1,500 s
// of a 20-yen-a-minute host (500 + 200 yen so far, 4,650 s and 1,750 yen
// expected), shown; its notices kept in memory or sent to the desktop's service.

#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "core/Settings.h"
#include "mainwin/mainform.h"
#include "toolkit/Notifier.h"

#include <QSignalSpy>
#include <memory>

struct BudgetWindow
{
    enum class Notices
    {
        InMemory,
        ToTheDesktop
    };

    explicit BudgetWindow(qint64 budget = 0, Notices where = Notices::InMemory)
    {
        AppState& s = *env.state;
        s.FixedToday = QDate(1996, 5, 10);
        s.Notices = where == Notices::InMemory ? &notices : nullptr;
        SaveSetting(s, QStringLiteral("kakin"), QStringLiteral("1"));
        s.TariffSystem = 1;
        if (budget > 0)
            SaveBudgetSetting(s, budget);
        env.WriteFile(QStringLiteral("host.dat"), "PCVAN                       |4\r\n");
        history = env.WriteFile(QStringLiteral("history.txt"),
                                HistoryFileLine("PCVAN", "1996/05/02", "20:00:00", "20:25:00"));
        s.HistoryPath = history;
        Open();
    }

    // The window made and shown, as a start of the program makes it.
    void Open()
    {
        form = std::make_unique<mainform>(*env.state);
        form->Load();
        QSignalSpy activated(form.get(), &tk::Form::Activated);
        form->show();
        QVERIFY(activated.wait() || activated.count() > 0);
    }

    // Appended by another process, as the terminal appends it.
    void AppendLine(const QByteArray& line) const { AppendFromAnotherProcess(history, line); }

    QString Status() const { return form->Label6->text(); }

    TestEnv env;
    tk::MemoryNotifier notices;
    QString history;
    std::unique_ptr<mainform> form;
};

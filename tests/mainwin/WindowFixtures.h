// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every window of the program, opened over a small test state: for the tests of
// keys and of texts that go through all of them.

#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "core/Settings.h"
#include "dialogs/about.h"
#include "dialogs/host1.h"
#include "dialogs/host2.h"
#include "dialogs/telform.h"
#include "dialogs/yosan.h"
#include "graph/gf3d.h"
#include "graph/gfhours.h"
#include "graph/gfsub1.h"
#include "graph/ryoukin.h"
#include "graph/sim1.h"
#include "mainwin/mainform.h"
#include "toolkit/MemorySurfaces.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

// One volume: the test's folder.
class OneVolume : public VolumeSource
{
public:
    explicit OneVolume(QString root) : root_(std::move(root)) {}
    QStringList Roots() const override { return {root_}; }
    QString Label(const QString&) const override { return {}; }
    bool IsReady(const QString&) const override { return true; }

private:
    QString root_;
};

// A window as the user meets it, with the buttons that Escape and Enter should
// press and a control that is neither a button nor has a use of its own for Enter.
struct Opened
{
    std::unique_ptr<tk::Form> form;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* ok = nullptr;
    QWidget* elsewhere = nullptr;
};

struct Windows
{
    Windows()
    {
        QDir(env.dir.path()).mkpath(QStringLiteral("logs/old"));
        env.WriteFile(QStringLiteral("logs/a.txt"), "x\r\n");
        savedCurrent = QDir::currentPath();
        QDir::setCurrent(env.dir.filePath(QStringLiteral("logs")));
        AppState& s = *env.state;
        s.TariffSystem = 1;
        shown->Figures.ClassPresent[1] = 1;
        shown->Figures.ClassPresent[3] = 1;
    }
    ~Windows() { QDir::setCurrent(savedCurrent); }

    // host1 gets no hosts, so that Enter on its list is free for the default button.
    Opened Open(const QString& name)
    {
        AppState& s = *env.state;
        Opened o;
        if (name == u"host1") {
            auto* w = new host1(s);
            o = {std::unique_ptr<tk::Form>(w), w->Command3, w->Command1, w->List1};
        } else if (name == u"host2") {
            const int slot = s.HostTable.Add(QStringLiteral("NIFTY-SERVE"));
            s.HostTable[slot].Class = 1;
            s.CurrentHost = static_cast<qint16>(slot);
            auto* w = new host2(s);
            o = {std::unique_ptr<tk::Form>(w), w->Command2, w->Command1, w->List1};
        } else if (name == u"telform") {
            auto* w = new telform(s, nullptr, &volume);
            o = {std::unique_ptr<tk::Form>(w), w->Command2, w->Command1, w->Text1};
        } else if (name == u"gfsub1") {
            auto* w = new gfsub1(s, *shown, label2, label3);
            o = {std::unique_ptr<tk::Form>(w), w->Command2, w->Command1, w->Check1[1]};
        } else if (name == u"ryoukin") {
            auto* w = new ryoukin(s);
            o = {std::unique_ptr<tk::Form>(w), w->Command1, w->Command2, w->Option2};
        } else if (name == u"sim1") {
            auto* w = new sim1(s, *shown);
            o = {std::unique_ptr<tk::Form>(w), w->Command1, w->Command1, nullptr};
        } else if (name == u"gf3d") {
            auto* w = new gf3d(s, *shown);
            o = {std::unique_ptr<tk::Form>(w), w->Command2, nullptr, nullptr};
        } else if (name == u"gfhours") {
            auto* w = new gfhours(s, *shown, nullptr);
            o = {std::unique_ptr<tk::Form>(w), w->Command1, w->Command1, w->Check1[1]};
        } else if (name == u"about") {
            auto* w = new about(s);
            o = {std::unique_ptr<tk::Form>(w), w->Command1, w->Command1, nullptr};
        } else if (name == u"yosan") {
            auto* w = new yosan(s);
            o = {std::unique_ptr<tk::Form>(w), w->Command2, w->Command1, w->Text1};
        }
        return o;
    }

    TestEnv env;
    std::unique_ptr<ShownMonth> shown = MakeShownMonth();
    OneVolume volume{env.dir.path()};
    tk::MemoryCaption label2, label3;
    QString savedCurrent;
};

inline bool ShowActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// A dialog counts as active with its owner under some styles: wait for the
// window that keys go to.
inline bool KeysGoTo(QWidget* w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }) &&
           QApplication::focusWidget() && QApplication::focusWidget()->window() == w;
}

inline const QStringList DialogNames = {QStringLiteral("host1"),   QStringLiteral("host2"),
                                        QStringLiteral("telform"), QStringLiteral("gfsub1"),
                                        QStringLiteral("ryoukin"), QStringLiteral("sim1"),
                                        QStringLiteral("gf3d"),    QStringLiteral("gfhours"),
                                        QStringLiteral("about"),   QStringLiteral("yosan")};

// A main window over one host of class 1 in May 1996, shown and active.
struct Main
{
    Main()
    {
        AppState& s = *env.state;
        s.FixedToday = QDate(1996, 5, 10);
        s.TariffSystem = 1;
        SaveSetting(s, QStringLiteral("kakin"), QStringLiteral("1"));
        form = std::make_unique<mainform>(s);
        form->Load();
        s.HostTable[s.HostTable.Add(QStringLiteral("NIFTY ROAD12        "))].Class = 1;
        s.History.LineStore[0] =
            HistoryLine(s.HostTable[0].Name, QStringLiteral("1996/05/13"),
                        QStringLiteral("21:10:05"), QStringLiteral("21:42:30"));
        s.History.LineCount = 1;
        QSignalSpy activated(form.get(), &tk::Form::Activated);
        form->show();
        QTRY_VERIFY(activated.count() > 0);
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    TestEnv env;
    std::unique_ptr<mainform> form;
};

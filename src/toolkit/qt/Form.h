// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The base of every window: sizes and places in twips, centring on load, a load
// step before first display and an activation step that runs on first display
// and every time a modal dialog opened with ShowModal closes.

#include <QDialog>
#include <QPointer>
#include <QPushButton>

namespace tk {

// The widget (a menu bar inside a window that names its own font) is drawn in
// the desktop's font, now and whenever the desktop's font changes.
void KeepDesktopFont(QWidget* widget);

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // A fixed-size window (single border, no maximise/minimise) of this size.
    void SetFixedSizeTwips(int width, int height);
    // Makes this the program's main window: to the window manager a normal
    // top-level window (not a dialog, modal or transient for anything) that can
    // be minimised, yet not maximised. Its dialogs are transient for it.
    void SetMainWindow();
    // top = (screen height - window height) / 2, left likewise.
    void CentreOnScreen();
    // Places a child control: left, top, width, height in twips.
    static void Place(QWidget* control, int left, int top, int width, int height);

    // Runs the load step once (ShowModal and the first show do it by themselves).
    void Load();
    bool IsLoaded() const { return loaded_; }

    // Shows dialog modally over this window and, when it has closed, runs this
    // window's activation step, whether or not a window manager says so.
    int ShowModal(Form& dialog);

    // Runs the activation step now.
    void Activate();

    // Escape clicks this button: the window's CANCEL or closing button, so that
    // whatever the click does (a warning first) happens on Escape too. Without
    // one (the main window) Escape does nothing.
    void SetCancelButton(QAbstractButton* button);
    // Enter clicks this button (the window's OK) unless the focus is on another
    // push button, which Enter clicks instead, or on a control that takes Enter
    // for itself. Without one Enter only clicks a focused push button.
    void SetDefaultButton(QPushButton* button);

signals:
    void Loaded();
    void Activated();

protected:
    virtual void OnLoad() {}
    virtual void OnActivate() {}
    void showEvent(QShowEvent* event) override;
    // Escape and Enter as SetCancelButton and SetDefaultButton say.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool loaded_ = false;
    bool shownOnce_ = false;
    QPointer<QAbstractButton> cancelButton_;
    QPointer<QPushButton> defaultButton_;
};

} // namespace tk

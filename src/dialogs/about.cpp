// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"

#include "Pictures.h"
#include "core/Settings.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/Accessibility.h"
#include "views/DialogTexts.h"

#include <QCloseEvent>
#include <QDir>

about::about(AppState& state, QWidget* parent) : tk::Form(parent), state_(state)
{
    // No system menu: the title bar carries no buttons at all.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(AboutCaption());
    SetFixedSizeTwips(4680, 2880);

    Image1 = new QLabel(this);
    Image1->setPixmap(ProgramIcon().pixmap(32, 32));
    Image1->setAccessibleName(ProgramIconName());
    Label1 = new QLabel(ProgramNameText(), this);
    Label1->setFont(tk::NamedFont(tk::MsPGothic(), 14, true, true));
    Label2 = new QLabel(this);
    Label2->setFont(tk::NamedFont(tk::MsPGothic(), 9, false, true));
    Command1 = new QPushButton(OkText(), this);
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // A line, not an unnamed frame, to a screen reader.
    tk::SetAccessibleRole(Line1, QAccessible::Separator);
    Place(Image1, 240, 240, 480, 480);
    Place(Label1, 960, 180, 3600, 420);
    Place(Label2, 960, 660, 3600, 285);
    Place(Line1, 120, 1140, 4440, 30);
    Place(Command1, 3360, 1440, 1080, 375);
    Label3 = new QLabel(this);
    Label3->setFont(tk::NamedFont(tk::MsPGothic(), 8));
    Label3->setWordWrap(true);
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Place(Label3, 120, 1920, 4440, 900);
    // OK is its only way out: Escape and Enter press it too.
    SetCancelButton(Command1);
    SetDefaultButton(Command1);

    connect(Command1, &QPushButton::clicked, this, &about::Command1_Click);
}

namespace {

// Lines wrap after "/" and "-" by themselves; a run of characters wider than a
// whole line (a very long folder name) gets zero-width spaces, where it may
// break too, so that no path is ever cut off.
QString Breakable(const QString& text, const QFontMetrics& metrics, int width)
{
    QString out;
    QString run;
    for (const QChar c : text) {
        if (!run.isEmpty() && metrics.horizontalAdvance(run + c) > width) {
            out += QChar(0x200B);
            run.clear();
        }
        out += c;
        run += c;
        if (c.isSpace() || c == u'/' || c == u'\\' || c == u'-')
            run.clear();
    }
    return out;
}

} // namespace

void about::OnLoad()
{
    Label2->setText(VersionPrefix() + state_.AppVersion);
    // An installed program keeps host.dat and test.txt in the user's data
    // folder, not beside the program: say where they are.
    const QString where = ProgramFilesPlaceText() + QDir::toNativeSeparators(state_.ProgramDir) +
                          QLatin1Char('\n') + SettingsPlaceText() +
                          QDir::toNativeSeparators(SettingsLocation(state_));
    Label3->setText(Breakable(where, Label3->fontMetrics(), Label3->contentsRect().width()));
    Label3->setToolTip(where);
    // Long paths take more lines: the label and the box grow downward, and the
    // controls above keep their places.
    const int needed = Label3->heightForWidth(Label3->width());
    if (needed > Label3->height()) {
        const int grow = needed - Label3->height();
        Label3->resize(Label3->width(), needed);
        setFixedSize(width(), height() + grow);
    }
    CentreOnScreen();
}

void about::Command1_Click()
{
    closing_ = true;
    accept();
}

void about::closeEvent(QCloseEvent* event)
{
    // The window manager's close button or Alt+F4 must not close it.
    if (!closing_) {
        event->ignore();
        return;
    }
    tk::Form::closeEvent(event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's windows for a sample month to PNG files, headless, so
// that anyone can see what a user sees:
//   QT_QPA_PLATFORM=offscreen kelbrin-screenshots [output folder] [sample folder]
// The sample folder holds history.txt, host.dat and phone.dat; they are copied
// into a temporary program folder, with temporary settings, and the rule sets
// of the rules folder beside it into its rules folder.

#include "core/AppState.h"
#include "core/History.h"
#include "core/Settings.h"
#include "dialogs/about.h"
#include "dialogs/host1.h"
#include "dialogs/host2.h"
#include "dialogs/phonebill.h"
#include "dialogs/phoneset.h"
#include "dialogs/splash.h"
#include "dialogs/telform.h"
#include "dialogs/yosan.h"
#include "graph/gf3d.h"
#include "graph/gfhours.h"
#include "graph/gfsub1.h"
#include "graph/ryoukin.h"
#include "graph/sim1.h"
#include "mainwin/mainform.h"
#include "tally/TariffRules.h"
#include "toolkit/MemorySurfaces.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/Translations.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The month the pictures show, and the budget they show.
const QDate SampleToday(1996, 5, 15);
constexpr qint64 SampleBudget = 100'000;

// Runs the window's first activation, as its first display does.
void ShowAndSettle(tk::Form& form)
{
    QEventLoop loop;
    QObject::connect(&form, &tk::Form::Activated, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    form.show();
    loop.exec();
}

std::unique_ptr<mainform> MainMonthly(AppState& state)
{
    auto form = std::make_unique<mainform>(state);
    form->Load();
    ShowAndSettle(*form);
    return form;
}

std::unique_ptr<QWidget> MainDaily(AppState& state)
{
    auto form = std::make_unique<mainform>(state);
    form->Load();
    ShowAndSettle(*form);
    form->Command3->click();
    return form;
}

std::unique_ptr<QWidget> HostListWindow(AppState& state)
{
    LoadHistory(state);
    auto form = std::make_unique<host1>(state);
    ShowAndSettle(*form);
    return form;
}

std::unique_ptr<QWidget> HostClassWindow(AppState& state)
{
    LoadHistory(state);
    state.CurrentHost = 0;
    auto form = std::make_unique<host2>(state);
    form->Load();
    return form;
}

std::unique_ptr<QWidget> HistoryPicker(AppState& state)
{
    // The picker opens on the current folder: show the sample's, where the chosen file lies.
    QDir::setCurrent(QFileInfo(state.HistoryPath).absolutePath());
    auto form = std::make_unique<telform>(state);
    ShowAndSettle(*form);
    // The folder tree reads its folders in the background.
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    return form;
}

std::unique_ptr<QWidget> StartPicture(AppState& state)
{
    auto form = std::make_unique<splash>(state);
    form->Load();
    return form;
}

std::unique_ptr<QWidget> AboutBox(AppState& state)
{
    state.AppVersion = QStringLiteral(KELBRIN_VERSION);
    auto form = std::make_unique<about>(state);
    form->Load();
    return form;
}

// Keeps the main window, whose month a window shows, as long as that window.
struct MainKept : QObject
{
    std::unique_ptr<mainform> Main;
};

template <typename Window>
std::unique_ptr<Window> Over(AppState& state, mainform& main)
{
    if constexpr (std::is_constructible_v<Window, AppState&, ShownMonth&, const PhoneRules*>)
        return std::make_unique<Window>(state, main.Shown(), main.Phone().Get());
    else if constexpr (std::is_constructible_v<Window, AppState&, ShownMonth&>)
        return std::make_unique<Window>(state, main.Shown());
    else if constexpr (std::is_constructible_v<Window, AppState&, PhoneRuleSets&>)
        return std::make_unique<Window>(state, main.Phone());
    else
        return std::make_unique<Window>(state);
}

// The graph, the hours, the comparison and the tariff-system dialog show the
// month that the main window's summary left behind.
template <typename Window>
std::unique_ptr<QWidget> AfterSummary(AppState& state)
{
    auto* kept = new MainKept;
    kept->Main = MainMonthly(state);
    std::unique_ptr<Window> window = Over<Window>(state, *kept->Main);
    kept->setParent(window.get());
    window->Load();
    ShowAndSettle(*window);
    return window;
}

// The graph's scale texts, kept alive with the selection dialog that writes them.
struct ScaleTexts : QObject
{
    tk::MemoryCaption Block, Max;
};

std::unique_ptr<QWidget> GraphSelection(AppState& state)
{
    auto* kept = new MainKept;
    kept->Main = MainMonthly(state);
    auto* texts = new ScaleTexts;
    auto dialog = std::make_unique<gfsub1>(state, kept->Main->Shown(), texts->Block, texts->Max);
    texts->setParent(dialog.get());
    kept->setParent(dialog.get());
    dialog->Load();
    ShowAndSettle(*dialog);
    return dialog;
}

struct Shot
{
    const char* Name;
    // Builds the window as the picture should show it.
    std::function<std::unique_ptr<QWidget>(AppState&)> Build;
};

// One entry per picture.
const Shot Shots[] = {
    {"mainform-monthly", MainMonthly},
    {"mainform-daily", MainDaily},
    {"host1", HostListWindow},
    {"host2", HostClassWindow},
    {"telform", HistoryPicker},
    {"splash", StartPicture},
    {"about", AboutBox},
    {"gf3d", AfterSummary<gf3d>},
    {"gfhours", AfterSummary<gfhours>},
    {"gfsub1", GraphSelection},
    {"ryoukin", AfterSummary<ryoukin>},
    {"sim1", AfterSummary<sim1>},
    {"phoneset", AfterSummary<phoneset>},
    {"phonebill", AfterSummary<phonebill>},
    {"yosan", AfterSummary<yosan>},
};

bool CopySample(const QString& from, const QString& to, const QString& name)
{
    const QString target = QDir(to).filePath(name);
    QFile::remove(target);
    return QFile::copy(QDir(from).filePath(name), target);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tk::InstallQtTranslations();
    tk::InstallFontSubstitutions();

    const QStringList args = QCoreApplication::arguments();
    // Absolute: the history picker, like the original, moves the current folder.
    const QString outDir =
        QDir(args.size() > 1 ? args[1] : QStringLiteral("screenshots")).absolutePath();
    const QString sampleDir = args.size() > 2 ? args[2] : QStringLiteral(KELBRIN_SAMPLE_DIR);

    QTemporaryDir programDir;
    if (!programDir.isValid() || !QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot make the folders for the pictures\n");
        return 1;
    }
    for (const QString& name :
         {QStringLiteral("history.txt"), QStringLiteral("host.dat"), QStringLiteral("phone.dat")}) {
        if (!CopySample(sampleDir, programDir.path(), name)) {
            std::fprintf(stderr, "cannot copy %s from %s\n", qPrintable(name),
                         qPrintable(sampleDir));
            return 1;
        }
    }

    const QDir rules(QDir(sampleDir).filePath(QStringLiteral("../rules")));
    QDir(programDir.path()).mkdir(QStringLiteral("rules"));
    for (const QString& name : rules.entryList({QStringLiteral("*.rst")}, QDir::Files))
        CopySample(rules.path(), QDir(programDir.path()).filePath(QStringLiteral("rules")), name);

    int failures = 0;
    for (const Shot& shot : Shots) {
        tk::MemoryMessageBox msg;
        const std::unique_ptr<AppState> state = MakeAppState(msg);
        state->ProgramDir = programDir.path();
        state->SettingsFile = programDir.filePath(QStringLiteral("settings.ini"));
        state->FixedToday = SampleToday;
        SaveHistoryFileSetting(*state, programDir.filePath(QStringLiteral("history.txt")));
        SaveTariffSetting(*state, Tariff::NormalSystem);
        // A budget the sample month stays within; no notice leaves the program.
        SaveBudgetSetting(*state, SampleBudget);
        tk::MemoryNotifier notices;
        state->Notices = &notices;
        LoadSettings(*state);

        const std::unique_ptr<QWidget> window = shot.Build(*state);
        const QString file =
            QDir(outDir).filePath(QLatin1String(shot.Name) + QStringLiteral(".png"));
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
        for (const QString& text : msg.Texts())
            std::fprintf(stderr, "%s: message: %s\n", shot.Name, qPrintable(text));
        window->close();
    }
    return failures == 0 ? 0 : 1;
}

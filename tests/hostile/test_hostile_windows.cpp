// SPDX-License-Identifier: GPL-3.0-or-later
// Windows over a settings store that cannot be written.

#include "TestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/PickerVolumes.h"
#include "core/Settings.h"
#include "dialogs/telform.h"
#include "toolkit/paint/Fonts.h"
#include "views/DialogTexts.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the file picker over a settings path that cannot be written and checks what the user still
// gets. OneVolume confines the picker to the test's own folder, so the machine's real drives play
// no part. The test queues the answer to the message, clicks the picker's button, then compares
// the message, the loaded history and the files on disk.
class OneVolume : public VolumeSource
{
public:
    explicit OneVolume(const QString& root) : root_(root) {}
    QStringList Roots() const override { return {root_}; }
    QString Label(const QString&) const override { return {}; }
    bool IsReady(const QString&) const override { return true; }

private:
    QString root_;
};

} // namespace

class TestHostileWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    // The picker's choice cannot be stored: the user is told, and the file is
    // still loaded for this run.
    void pickerWithUnwritableSettings()
    {
        TestEnv env;
        AppState& s = *env.state;
        env.WriteFile(u"plain"_s, "x");
        // The parent of this path, "plain", is an ordinary file, so settings.ini can be neither
        // opened nor created below it, whatever rights the user running the test has.
        s.SettingsFile = env.dir.filePath(u"plain/settings.ini"_s);
        const QString history = env.WriteFile(
            u"history.txt"_s, CrLfLines({HistoryLine(u"HOSTA"_s), HistoryLine(u"HOSTB"_s)}));
        // Queued ahead of the click, because the message is asked and answered before click()
        // returns.
        env.msg.Queue(tk::MsgAnswer::Ok);
        OneVolume volume(env.dir.path());
        telform d(s, nullptr, &volume);
        d.show();
        d.Text1->setText(history);

        d.Command1->click();

        QCOMPARE(env.msg.Texts(), QStringList{HistorySettingNotSavedText()});
        QCOMPARE(env.msg.Messages().front().Style, tk::MsgStyle::OkExclamation);
        QCOMPARE(env.msg.Unexpected(), 0);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(s.HistoryPath, history);
        QCOMPARE(int(s.History.LineCount), 2);
        // Getting the fallback back shows that the path reached the running state only, not the
        // store.
        QCOMPARE(ReadSetting(s, u"telfile"_s, u"none"_s), u"none"_s);
        QCOMPARE(env.ReadFile(u"plain"_s), QByteArray("x"));
    }
};

QTEST_MAIN(TestHostileWindows)
#include "test_hostile_windows.moc"

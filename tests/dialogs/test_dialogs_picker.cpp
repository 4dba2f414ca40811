// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/PickerVolumes.h"
#include "core/Settings.h"
#include "dialogs/telform.h"
#include "toolkit/paint/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QMap>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWindow>

namespace {

// Drives the telform file picker through its own widgets over a temporary folder tree, then
// compares the widgets, the application state, the stored setting and the messages with what is
// expected. A test builds a PickerEnv first and changes its state, volumes, folders or current
// directory before it constructs the dialog, because the dialog opens on the current directory and
// reads the volumes through the pointer it is given. PickerEnv is declared before the dialog so
// that it outlives it. Answers to message boxes are queued before the action that asks, since that
// action returns only after the question is settled.
const QString NotReady = QStringLiteral("デバイスの準備ができていません");

// Volumes that are folders of the test; a volume turns ready after a number of
// readiness checks (-1: never).
class FakeVolumes : public VolumeSource
{
public:
    // QMap keys come out sorted, so volA is index 0 and volB index 1 in the drive box; the tests
    // select volB by that index.
    QStringList Roots() const override { return checksUntilReady.keys(); }
    QString Label(const QString& root) const override
    {
        return root.endsWith(QLatin1String("volB")) ? QStringLiteral("CDROM") : QString();
    }
    // A count of 0 is ready, a positive count fails that many checks and then turns ready, and a
    // negative one never changes. With 1, the first call returns false and leaves 0, and the
    // second returns true.
    bool IsReady(const QString& root) const override
    {
        // The reference makes the countdown last between calls. operator[] inserts 0 for a root
        // that is not in the map, so such a root would count as ready and from then on be listed
        // by Roots().
        int& left = checksUntilReady[root];
        if (left == 0)
            return true;
        if (left > 0)
            --left;
        return false;
    }
    // Holds both the list of volumes and their countdowns. It is mutable because the const
    // IsReady() has to count down.
    mutable QMap<QString, int> checksUntilReady;
};

// Two volumes under the test folder, the current directory in volA/logs.
struct PickerEnv
{
    // The files in logs test the filter: a.txt, b.txt and D.TXT match *.txt whatever their case,
    // while c.log and notes.txt.bak must stay out. b.txt is written before a.txt, so the sorted
    // list does not simply follow the order of creation.
    PickerEnv()
    {
        QDir base(env.dir.path());
        base.mkpath(QStringLiteral("volA/logs/old"));
        base.mkpath(QStringLiteral("volB/data"));
        volA = base.filePath(QStringLiteral("volA"));
        volB = base.filePath(QStringLiteral("volB"));
        logs = volA + QStringLiteral("/logs");
        for (const QString& name :
             {QStringLiteral("volA/logs/b.txt"), QStringLiteral("volA/logs/a.txt"),
              QStringLiteral("volA/logs/c.log"), QStringLiteral("volA/logs/D.TXT"),
              QStringLiteral("volA/logs/notes.txt.bak"), QStringLiteral("volB/top.txt")})
            env.WriteFile(name, "x\r\n");
        volumes.checksUntilReady = {{volA, 0}, {volB, 0}};
        // Has to be read before setCurrent() below, or the destructor would put back the test
        // folder instead of the real starting directory.
        savedCurrent = QDir::currentPath();
        QDir::setCurrent(logs);
    }
    // Runs before the members are destroyed, so the process has left the test folder by the time
    // env goes.
    ~PickerEnv() { QDir::setCurrent(savedCurrent); }

    TestEnv env;
    FakeVolumes volumes;
    QString volA, volB, logs, savedCurrent;
};

// Keeps row order, so comparing the result checks the sorting as well as the filter.
QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Sends a real click to the viewport, because visualItemRect() is in viewport coordinates. Callers
// show the dialog first so that the rows are laid out. A failed QVERIFY returns from this helper
// only; the calling test runs on, already marked as failed.
void ClickFile(telform& d, const QString& name)
{
    const auto found = d.File1->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    const QRect rect = d.File1->visualItemRect(found.first());
    QTest::mouseClick(d.File1->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestDialogsPicker : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the tests, so the substitutions are in place before a dialog
    // picks its fonts.
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void pathRuleKeepsOneSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("root folder") << QStringLiteral("/") << QStringLiteral("/a.txt");
        QTest::newRow("folder") << QStringLiteral("/LOG") << QStringLiteral("/LOG/a.txt");
        QTest::newRow("folder with separator")
            << QStringLiteral("/mnt/cd/") << QStringLiteral("/mnt/cd/a.txt");
    }
    // A separator is added only where the folder does not end in one: "/" gives "/a.txt" and not
    // "//a.txt", and "/LOG" gives "/LOG/a.txt".
    void pathRuleKeepsOneSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QCOMPARE(PickerFilePath(folder, QStringLiteral("a.txt")), path);
    }

    void volumesRootFirstAndHomeVolume()
    {
        // /boot is passed twice and must come out once; the root goes first and the others follow
        // by name.
        const QStringList roots =
            OrderVolumes({QStringLiteral("/mnt/usb"), QStringLiteral("/boot"), QStringLiteral("/"),
                          QStringLiteral("/home"), QStringLiteral("/boot")});
        QCOMPARE(roots, (QStringList{QStringLiteral("/"), QStringLiteral("/boot"),
                                     QStringLiteral("/home"), QStringLiteral("/mnt/usb")}));
        // Both "/" and "/home" hold this path, and the deeper volume wins.
        QCOMPARE(VolumeOf(roots, QStringLiteral("/home/me/logs")), QStringLiteral("/home"));
        // "/homework" starts with the text "/home" but is not inside that folder, so matching has
        // to stop at a separator.
        QCOMPARE(VolumeOf(roots, QStringLiteral("/homework")), QStringLiteral("/"));
        QCOMPARE(VolumeOf(roots, QStringLiteral("/mnt/usb")), QStringLiteral("/mnt/usb"));
        // The same rule on the machine's real volumes. value(0) gives an empty string for an empty
        // list, so the comparison fails instead of the access asserting.
        QCOMPARE(OrderVolumes(SystemVolumes().Roots()).value(0), QStringLiteral("/"));
    }

    void opensOnTheCurrentFolderWithHistoryPathInTheField()
    {
        PickerEnv p;
        // A path outside both volumes shows that the text field takes it as it stands, while the
        // drive, folder and file list follow the current directory.
        p.env.state->HistoryPath = QStringLiteral("/elsewhere/tel.txt");
        telform d(*p.env.state, nullptr, &p.volumes);
        d.Load();
        QCOMPARE(d.windowTitle(), QStringLiteral("履歴ﾌｧｲﾙ"));
        QCOMPARE(d.Label1->text(), QStringLiteral("デバイス"));
        QCOMPARE(d.Label2->text(), QStringLiteral("フォルダ"));
        QCOMPARE(d.Label3->text(), QStringLiteral("ファイル"));
        QCOMPARE(d.Label4->text(), QStringLiteral("通話履歴ファイル"));
        QCOMPARE(d.Pattern(), QStringLiteral("*.txt"));
        QCOMPARE(p.env.state->PickerHomeDir, p.logs);
        QCOMPARE(d.Text1->text(), QStringLiteral("/elsewhere/tel.txt"));
        QCOMPARE(d.Drive1->count(), 2);
        QCOMPARE(d.Drive1->itemText(1), p.volB + QStringLiteral(" [CDROM]"));
        QCOMPARE(d.Drive(), p.volA);
        QCOMPARE(d.DirPath(), p.logs);
        // D.TXT comes last because case is ignored in sorting; by character code it would stand
        // before a.txt.
        QCOMPARE(Items(d.File1), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                              QStringLiteral("D.TXT")}));
        QCOMPARE(p.env.msg.Unexpected(), 0);
    }

    void fileClickFillsThePathAndFolderMovesTheFiles()
    {
        PickerEnv p;
        telform d(*p.env.state, nullptr, &p.volumes);
        d.show();
        ClickFile(d, QStringLiteral("b.txt"));
        QCOMPARE(d.Text1->text(), p.logs + QStringLiteral("/b.txt"));

        // Changing the drive moves the folder to the root of the volume and refills the file list,
        // all before this call returns.
        d.Drive1->setCurrentIndex(1);
        QCOMPARE(d.Drive(), p.volB);
        QCOMPARE(d.DirPath(), p.volB);
        QCOMPARE(Items(d.File1), QStringList{QStringLiteral("top.txt")});
        ClickFile(d, QStringLiteral("top.txt"));
        QCOMPARE(d.Text1->text(), p.volB + QStringLiteral("/top.txt"));

        // Calls the folder handler directly instead of going through the tree. volB/data holds no
        // files, so a count of 0 proves that top.txt was dropped from the list.
        d.Dir1_Change(p.volB + QStringLiteral("/data"));
        QCOMPARE(d.File1->count(), 0);
        QCOMPARE(p.env.msg.Unexpected(), 0);
    }

    void driveNotReadyAsksRetryOrCancel_data()
    {
        QTest::addColumn<int>("checksUntilReady");
        // Answers are carried as plain ints and cast back to tk::MsgAnswer when they are queued.
        QTest::addColumn<QList<int>>("answers");
        // The volume paths exist only once PickerEnv has made them, so a row names its volume by
        // letter.
        QTest::addColumn<QString>("endDrive"); // "A" or "B"
        // clang-format off
        QTest::newRow("cancel at once")       << -1 << QList<int>{int(tk::MsgAnswer::Cancel)}                          << "A";
        QTest::newRow("retry fails, cancel")  << -1 << QList<int>{int(tk::MsgAnswer::Retry), int(tk::MsgAnswer::Cancel)} << "A";
        // Selecting the drive uses up the one failing check and asks once; the check after Retry
        // finds 0 left and succeeds. This also needs the dialog not to check volB while it opens
        // on volA.
        QTest::newRow("retry succeeds")       << 1  << QList<int>{int(tk::MsgAnswer::Retry)}                           << "B";
        // clang-format on
    }
    void driveNotReadyAsksRetryOrCancel()
    {
        QFETCH(int, checksUntilReady);
        QFETCH(QList<int>, answers);
        QFETCH(QString, endDrive);
        PickerEnv p;
        p.volumes.checksUntilReady[p.volB] = checksUntilReady;
        telform d(*p.env.state, nullptr, &p.volumes);
        d.show();
        for (int a : answers)
            p.env.msg.Queue(static_cast<tk::MsgAnswer>(a));

        // Runs the whole exchange of questions and answers before it returns, which is why the
        // answers are queued above.
        d.Drive1->setCurrentIndex(1);

        // One message for each answer: Retry then Cancel gives two copies of the same text.
        QCOMPARE(p.env.msg.Texts(), QStringList(answers.size(), NotReady));
        for (const auto& m : p.env.msg.Messages())
            QCOMPARE(m.Style, tk::MsgStyle::RetryCancelExclamation);
        QCOMPARE(p.env.msg.Unexpected(), 0);
        QVERIFY(d.isVisible());
        const QString drive = endDrive == QLatin1String("A") ? p.volA : p.volB;
        QCOMPARE(d.Drive(), drive);
        // After Cancel the folder is the root of volA, not volA/logs where the dialog opened.
        QCOMPARE(d.DirPath(), drive);
    }

    void okSavesSetsAndReloads_data()
    {
        // A null string means that a.txt is clicked; a non-null one, even if empty, is put into
        // the field.
        QTest::addColumn<QString>("typed"); // %1 = the logs folder
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("lines");
        // clang-format off
        QTest::newRow("clicked file")       << QString()                        << QStringList{} << 1;
        QTest::newRow("not a .txt, typed")  << QStringLiteral("%1/c.log")       << QStringList{} << 1;
        // A file that cannot be read brings a message, but the path is still saved and the dialog
        // still accepted, as the shared checks below require for every row.
        QTest::newRow("missing file")       << QStringLiteral("%1/missing.txt")
                                            << QStringList{QStringLiteral("通信履歴ファイルが設定されていません：エラー")} << 0;
        QTest::newRow("blanks kept")        << QStringLiteral(" %1/a.txt")
                                            << QStringList{QStringLiteral("通信履歴ファイルが設定されていません：エラー")} << 0;
        QTest::newRow("empty")              << QStringLiteral("")               << QStringList{} << 0;
        // clang-format on
    }
    void okSavesSetsAndReloads()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(int, lines);
        PickerEnv p;
        for (int i = 0; i < messages.size(); ++i)
            p.env.msg.Queue(tk::MsgAnswer::Ok);
        telform d(*p.env.state, nullptr, &p.volumes);
        d.show();
        QString path = p.logs + QStringLiteral("/a.txt");
        // isNull() and not isEmpty(), so that the row with an empty field is not taken for the
        // click.
        if (typed.isNull()) {
            ClickFile(d, QStringLiteral("a.txt"));
        } else {
            // arg() is used only where there is a %1 to replace, as Qt warns when the marker is
            // missing.
            path = typed.contains(QLatin1String("%1")) ? typed.arg(p.logs) : typed;
            d.Text1->setText(path);
        }

        d.Command1->click();

        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The default "none" tells a setting that was never written from one written as an empty
        // path.
        QCOMPARE(ReadSetting(*p.env.state, QStringLiteral("telfile"), QStringLiteral("none")),
                 path);
        QCOMPARE(p.env.state->HistoryPath, path);
        QCOMPARE(int(p.env.state->RefreshFlag), 1);
        QCOMPARE(p.env.msg.Texts(), messages);
        QCOMPARE(p.env.msg.Unexpected(), 0);
        // Each test file holds the single line "x", so a successful load gives one line.
        QCOMPARE(int(p.env.state->History.LineCount), lines);
        QCOMPARE(p.env.state->History.LineStore[0].isEmpty(), lines == 0);
    }

    void arrowKeysInTheFileListTakeThePath()
    {
        PickerEnv p;
        telform d(*p.env.state, nullptr, &p.volumes);
        d.show();
        // setFocus() gives the list real keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.File1->setFocus();
        // Files in name order: a.txt, b.txt, D.TXT.
        QTest::keyClick(d.File1, Qt::Key_Down);
        // The name is read from the list, not fixed, because the row that the first Down reaches
        // depends on whether the list already had a current row.
        const QString first = d.File1->currentItem()->text();
        QCOMPARE(d.Text1->text(), p.logs + QLatin1Char('/') + first);
        QTest::keyClick(d.File1, Qt::Key_Down);
        const QString second = d.File1->currentItem()->text();
        QVERIFY(second != first);
        QVERIFY(d.File1->currentItem()->isSelected());
        QCOMPARE(d.Text1->text(), p.logs + QLatin1Char('/') + second);

        // OK loads the highlighted file.
        d.Command1->click();
        QCOMPARE(p.env.state->HistoryPath, p.logs + QLatin1Char('/') + second);
    }

    void treeShowsTheCurrentFolderOnceLoaded()
    {
        PickerEnv p;
        // Many folders before it, so that it lies far below the tree's first rows.
        QDir volA(p.volA);
        // Padding to two digits gives f00 to f79, which all sort before zz.
        for (int i = 0; i < 80; ++i)
            volA.mkpath(QStringLiteral("f%1/sub").arg(i, 2, 10, QLatin1Char('0')));
        const QString current = p.volA + QStringLiteral("/zz/inner");
        volA.mkpath(QStringLiteral("zz/inner/deeper"));
        QDir::setCurrent(current);

        telform d(*p.env.state, nullptr, &p.volumes);
        d.show();
        // The row must be current, selected, expanded along with its parent, and wholly inside the
        // viewport.
        const auto shown = [&] {
            const QModelIndex index = d.Dir1->currentIndex();
            return index.isValid() && d.FolderAt(index) == current &&
                   d.Dir1->selectionModel()->isSelected(index) && d.Dir1->isExpanded(index) &&
                   d.Dir1->isExpanded(index.parent()) &&
                   d.Dir1->viewport()->rect().contains(d.Dir1->visualRect(index));
        };
        // The tree fills while events run, so the check is repeated until it holds or times out.
        QTRY_VERIFY(shown());
        // Still in view once every folder of the volume has been read.
        QTest::qWait(200);
        QVERIFY(shown());
        QCOMPARE(d.DirPath(), current);
    }

    // Folders above the current one in the volume or in its parent, there from
    // the start or made while the tree is open, load after it and push it down:
    // the tree brings it back into view each time.
    void treeFollowsTheCurrentFolderAsAncestorsGainFolders_data()
    {
        // The remaining combination, a volume full of folders from the start, is covered by
        // treeShowsTheCurrentFolderOnceLoaded.
        QTest::addColumn<QString>("ancestor"); // "" for the volume
        QTest::addColumn<bool>("whileOpen");
        QTest::newRow("volume, while open") << QString() << true;
        QTest::newRow("parent, from the start") << QStringLiteral("zz") << false;
        QTest::newRow("parent, while open") << QStringLiteral("zz") << true;
    }
    void treeFollowsTheCurrentFolderAsAncestorsGainFolders()
    {
        QFETCH(QString, ancestor);
        QFETCH(bool, whileOpen);
        PickerEnv p;
        QDir(p.volA).mkpath(QStringLiteral("zz/inner/deeper"));
        const QString current = p.volA + QStringLiteral("/zz/inner");
        QDir::setCurrent(current);
        const QString under = ancestor.isEmpty() ? p.volA : p.volA + u'/' + ancestor;
        const int before = ancestor.isEmpty() ? 2 : 1; // logs and zz, or inner
        const auto addFolders = [&] {
            // a00 to a59 sort before inner, logs and zz, so each one pushes the current folder's
            // branch down a row.
            for (int i = 0; i < 60; ++i)
                QDir(under).mkdir(QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0')));
        };
        if (!whileOpen)
            addFolders();

        telform d(*p.env.state, nullptr, &p.volumes);
        d.show();
        const QAbstractItemModel* model = d.Dir1->model();
        const auto shown = [&] {
            const QModelIndex index = d.Dir1->currentIndex();
            return index.isValid() && d.FolderAt(index) == current &&
                   d.Dir1->viewport()->rect().contains(d.Dir1->visualRect(index));
        };
        QTRY_VERIFY(shown());
        if (whileOpen) {
            // Waits for the first load of this folder, so that the new ones really arrive
            // afterwards as changes.
            QTRY_COMPARE(model->rowCount(d.ShownFolder(under)), before);
            addFolders();
        }
        // Every new folder has its row, sorted before the current folder's branch.
        QTRY_COMPARE(model->rowCount(d.ShownFolder(under)), before + 60);
        const QString branch = ancestor.isEmpty() ? p.volA + QStringLiteral("/zz") : current;
        // The branch is the last row, counted from 0: in the volume 2 + 60 rows put zz at 61, and
        // in zz 1 + 60 rows put inner at 60.
        QTRY_COMPARE(d.ShownFolder(branch).row(), before + 59);
        QTRY_VERIFY(shown());
        QTest::qWait(200);
        QVERIFY(shown());
        QCOMPARE(d.DirPath(), current);
    }

    void deepFolderIsNearTheTopAndReadable()
    {
        PickerEnv p;
        QDir volA(p.volA);
        // Many folders after it, so that it could sit at the bottom of the tree.
        for (int i = 0; i < 40; ++i)
            volA.mkpath(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')));
        // Eight levels of long names: a path of well over 143 characters.
        QString relative = QStringLiteral("deep");
        // Each level adds 21 characters with its separator, so eight add 168 and pass 143 whatever
        // the length of the test folder's path.
        for (int i = 0; i < 8; ++i)
            relative += QStringLiteral("/Documents-and-more-%1").arg(i);
        volA.mkpath(relative + QStringLiteral("/sub-a"));
        volA.mkpath(relative + QStringLiteral("/sub-b"));
        const QString current = p.volA + QLatin1Char('/') + relative;
        QVERIFY(current.size() > 143);
        QDir::setCurrent(current);

        telform d(*p.env.state, nullptr, &p.volumes);
        d.show();
        const auto rowsInView = [&] {
            const QModelIndex index = d.ShownFolder(current);
            // Until both subfolders are loaded there is no row for sub-b to measure, so the check
            // counts as not yet met.
            if (!index.isValid() || d.Dir1->model()->rowCount(index) < 2)
                return false;
            const QRect area = d.Dir1->viewport()->rect();
            const QRect row = d.Dir1->visualRect(index);
            // sub-b sorts after sub-a, so with it in view the whole branch is.
            const QRect child =
                d.Dir1->visualRect(d.ShownFolder(current + QStringLiteral("/sub-b")));
            // Near the top (within its first three rows), its subfolders below it.
            return row.top() >= 0 && row.top() < 3 * row.height() && area.contains(child);
        };
        QTRY_VERIFY(rowsInView());
        QTest::qWait(200);
        QVERIFY(rowsInView());

        // Its name is in view, not cut off: the tree scrolls sideways.
        const QModelIndex index = d.ShownFolder(current);
        const QRect row = d.Dir1->visualRect(index);
        const QString name = QStringLiteral("Documents-and-more-7");
        QVERIFY(row.left() >= 0);
        // Allows the end of the name to pass the right edge by at most one indentation step.
        QVERIFY(row.left() + d.Dir1->fontMetrics().horizontalAdvance(name) <=
                d.Dir1->viewport()->width() + d.Dir1->indentation());
        // Proves that the tree is wider than its viewport, so the name is in view through
        // scrolling and not because everything fits.
        QVERIFY(d.Dir1->horizontalScrollBar()->maximum() > 0);

        // The whole path as a tooltip.
        QHelpEvent help(QEvent::ToolTip, row.center(),
                        d.Dir1->viewport()->mapToGlobal(row.center()));
        // Asks for the tooltip directly instead of hovering and waiting for Qt's delay.
        QApplication::sendEvent(d.Dir1->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QDir::toNativeSeparators(current));
        QToolTip::hideText();
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("CANCEL") << false;
        QTest::newRow("title bar's close") << true;
    }

    void cancelChangesNothing()
    {
        QFETCH(bool, titleBar);
        PickerEnv p;
        p.env.state->HistoryPath = QStringLiteral("/old/tel.txt");
        // A marker that a reload of the history would replace.
        p.env.state->History.LineStore[0] = QStringLiteral("kept");
        telform d(*p.env.state, nullptr, &p.volumes);
        d.show();
        // Makes a choice first, so that there is something for the cancel to discard.
        ClickFile(d, QStringLiteral("a.txt"));
        // windowHandle() is available because the dialog has been shown; closing through it takes
        // the window's own close path and not the CANCEL button.
        if (titleBar)
            d.windowHandle()->close();
        else
            d.Command2->click();
        QVERIFY(!d.isVisible());
        // Getting the default back shows that the setting was never written.
        QCOMPARE(ReadSetting(*p.env.state, QStringLiteral("telfile"), QStringLiteral("none")),
                 QStringLiteral("none"));
        QCOMPARE(p.env.state->HistoryPath, QStringLiteral("/old/tel.txt"));
        QCOMPARE(int(p.env.state->RefreshFlag), 0);
        QCOMPARE(p.env.state->History.LineStore[0], QStringLiteral("kept"));
        QCOMPARE(p.env.msg.Texts(), QStringList{});
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDialogsPicker)
#include "test_dialogs_picker.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "toolkit/qt/QtMessageBox.h"
#include "toolkit/qt/Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// Shows a real message box of the style, reads its buttons' texts (without
// their access-key marks) and presses the last of them.
QStringList ButtonTexts(tk::MsgStyle style)
{
    // The timer's lambda fills this by reference, which works because Show does not return until
    // the box has closed, so the list is still in scope.
    QStringList texts;
    // Armed before Show, because that call blocks. The zero timeout fires from the box's own event
    // loop, when the box is already the active modal widget.
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        const QList<QAbstractButton*> buttons = box->buttons();
        for (QAbstractButton* button : buttons)
            texts << button->text().remove(QLatin1Char('&'));
        // Sorting makes the result independent of the order in which the box lists its buttons.
        texts.sort();
        // Ends the modal loop so that Show can return. Any button would do, as the answer is
        // dropped.
        buttons.back()->click();
    });
    tk::QtMessageBox box;
    box.Show(QStringLiteral("デバイスの準備ができていません"), style);
    return texts;
}

} // namespace

// The tests run in this order: the fallbacks while nothing is installed yet,
// then Qt's own Japanese texts.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void missingTranslationsKeepQtsOwnTexts_data()
    {
        QTest::addColumn<QByteArray>("file"); // qtbase_ja.qm; empty: no file at all
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("not a translation file") << QByteArray("not a .qm file\n");
    }

    void missingTranslationsKeepQtsOwnTexts()
    {
        QFETCH(QByteArray, file);
        TestEnv env;
        // The empty row leaves the folder without the file; the other row gives the loader a file
        // it must reject.
        if (!file.isEmpty())
            env.WriteFile(QStringLiteral("qtbase_ja.qm"), file);
        QVERIFY(!tk::InstallQtTranslations(env.dir.path()));
        QCOMPARE(ButtonTexts(tk::MsgStyle::RetryCancelExclamation),
                 QStringList({QStringLiteral("Cancel"), QStringLiteral("Retry")}));
    }

    void standardButtonsAreJapanese_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("OK") << int(tk::MsgStyle::OkExclamation)
                            << QStringList{QStringLiteral("OK")};
        QTest::newRow("OK and Cancel")
            << int(tk::MsgStyle::OkCancelQuestion)
            << QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")};
        QTest::newRow("Retry and Cancel")
            << int(tk::MsgStyle::RetryCancelExclamation)
            << QStringList{QStringLiteral("キャンセル"), QStringLiteral("再試行")};
    }

    void standardButtonsAreJapanese()
    {
        QFETCH(int, style);
        QFETCH(QStringList, buttons);
        // The static runs the installation in the first data row and hands its result to the later
        // ones, so the translator is not added again for each style.
        static const bool installed = tk::InstallQtTranslations();
        QVERIFY2(installed,
                 qPrintable(QStringLiteral("qtbase_ja.qm is missing from %1: install "
                                           "qt6-translations-l10n "
                                           "(tools/install-deps.sh)")
                                .arg(QLibraryInfo::path(QLibraryInfo::TranslationsPath))));
        // ButtonTexts returns sorted texts, so the expected list needs the same order: "OK" comes
        // before "キャンセル", and that before "再試行".
        QStringList expected = buttons;
        expected.sort();
        QCOMPARE(ButtonTexts(static_cast<tk::MsgStyle>(style)), expected);
    }
};

// Real message boxes are widgets and need a QApplication, which the guiless main would not create.
QTEST_MAIN(TestTranslations)
#include "test_translations.moc"

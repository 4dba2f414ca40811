// SPDX-License-Identifier: GPL-3.0-or-later
// The focus mark of every kind of control, in pictures of the real windows: it is
// there from the moment the control has the focus, however the focus came, and
// it stands out from what it covers and from what is around it.
#include "WindowFixtures.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/FocusMark.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>

namespace {

QWidget* Control(tk::Form& form, const QString& name)
{
    if (auto* t = qobject_cast<telform*>(&form)) {
        if (name == u"Drive1")
            return t->Drive1;
        if (name == u"Text1")
            return t->Text1;
    }
    if (auto* h = qobject_cast<host1*>(&form); h && name == u"List1")
        return h->List1;
    return form.findChild<QWidget*>(name);
}

QString Describe(const QString& what, const QColor& mark, const QColor& other, double ratio)
{
    return QStringLiteral("%1: mark %2, %3 %4:1")
        .arg(what, mark.name(), other.name(), QString::number(ratio, 'f', 2));
}

// The mark is what changed inside the control between the window's pictures
// without and with the focus: pixels of one colour that make a frame at least
// FocusMarkWidth wide, standing out at least 3:1 from the same pixels without
// the focus (the background, or a button's border and face) and from the pixels
// just outside the frame. Where the control's text reaches into the frame (a
// "▼" in a small button) the mark covers it: those few pixels may stand out less.
void CheckMark(const QImage& without, const QImage& with, const QRect& control)
{
    QCOMPARE(with.size(), without.size());
    const qreal dpr = with.devicePixelRatio();
    const QRect area(
        QPoint(qRound(control.left() * dpr), qRound(control.top() * dpr)),
        QPoint(qRound((control.right() + 1) * dpr) - 1, qRound((control.bottom() + 1) * dpr) - 1));
    QRect frame;
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                frame |= QRect(x, y, 1, 1);
                colours.insert(with.pixel(x, y));
            }
        }
    }
    QVERIFY2(!frame.isEmpty(), "nothing changed when the control took the focus");
    QCOMPARE(colours.size(), 1);
    const QColor mark = QColor::fromRgb(*colours.begin());

    const int width = qRound(tk::FocusMarkWidth * dpr);
    QVERIFY(frame.width() > 2 * width && frame.height() > 2 * width);
    const QRect inner = frame.adjusted(width, width, -width, -width);
    int pixels = 0;
    int faint = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            if (inner.contains(x, y))
                continue;
            ++pixels;
            QVERIFY2(with.pixel(x, y) == mark.rgb(),
                     qPrintable(QStringLiteral("a gap in the frame at %1,%2").arg(x).arg(y)));
            if (tk::ContrastRatio(mark, without.pixelColor(x, y)) < 3.0)
                ++faint;
        }
    }
    QVERIFY2(faint * 10 <= pixels,
             qPrintable(QStringLiteral("%1 of %2 pixels of the frame stand out less than 3:1 from "
                                       "the control without the focus")
                            .arg(faint)
                            .arg(pixels)));
    // Around it, where the picture goes on: a button may stand at the window's edge.
    const QPoint centre = frame.center();
    const QPoint outside[] = {{frame.left() - 1, centre.y()},
                              {frame.right() + 1, centre.y()},
                              {centre.x(), frame.top() - 1},
                              {centre.x(), frame.bottom() + 1}};
    int sides = 0;
    for (const QPoint& p : outside) {
        if (!with.rect().contains(p))
            continue;
        ++sides;
        const QColor around = with.pixelColor(p);
        const double ratio = tk::ContrastRatio(mark, around);
        QVERIFY2(ratio >= 3.0, qPrintable(Describe(QStringLiteral("around"), mark, around, ratio)));
    }
    QVERIFY(sides >= 3);
}

} // namespace

class TestFocusMarks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void focusedControlShowsItsMark_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        // How the focus comes to the control: the window opens with it there, a
        // click, or Tab from the control before it.
        QTest::addColumn<QString>("how");
        // clang-format off
        QTest::newRow("radio button, as its dialog opens") << "ryoukin" << "Option2"   << "open";
        QTest::newRow("check box, as its dialog opens")    << "gfsub1"  << "Check1(1)" << "open";
        QTest::newRow("default push button, by Tab")       << "gfsub1"  << "Command1"  << "tab";
        QTest::newRow("push button, clicked")              << "main"    << "Command6"  << "click";
        QTest::newRow("small push button, clicked")        << "main"    << "Command8"  << "click";
        QTest::newRow("combo box, as its dialog opens")    << "telform" << "Drive1"    << "open";
        QTest::newRow("text field, clicked")               << "telform" << "Text1"     << "click";
        QTest::newRow("empty list, as its dialog opens")   << "host1"   << "List1"     << "open";
        // clang-format on
    }

    void focusedControlShowsItsMark()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, how);
        Windows ws;
        std::unique_ptr<Main> main;
        Opened o;
        tk::Form* form = nullptr;
        if (window == u"main") {
            main = std::make_unique<Main>();
            form = main->form.get();
        } else {
            o = ws.Open(window);
            form = o.form.get();
            QVERIFY(ShowActive(form));
        }
        QWidget* c = Control(*form, control);
        QVERIFY(c);
        const QRect place(c->mapTo(form, QPoint(0, 0)), c->size());

        QImage without;
        QImage with;
        if (how == u"open") {
            QCOMPARE(QApplication::focusWidget(), c);
            with = form->grab().toImage();
            o.cancel->setFocus(Qt::OtherFocusReason);
            QVERIFY(!c->hasFocus());
            without = form->grab().toImage();
        } else {
            QVERIFY(!c->hasFocus());
            if (how == u"click") {
                // The mouse over the control in both pictures.
                QTest::mouseMove(c);
                without = form->grab().toImage();
                QTest::mouseClick(c, Qt::LeftButton);
            } else {
                without = form->grab().toImage();
                for (int i = 0; i < 8 && !c->hasFocus(); ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QTRY_VERIFY(c->hasFocus());
            with = form->grab().toImage();
        }
        CheckMark(without, with, place);
        QCOMPARE((main ? main->env : ws.env).msg.Unexpected(), 0);
    }
};

QTEST_MAIN(TestFocusMarks)
#include "test_focus_marks.moc"

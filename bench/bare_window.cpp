// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's start is measured against (tools/measure-startup.sh): a
// bare Qt main window of the main window's size, a menu bar over a table of
// the grid's columns and rows, made and shown at once. It reads no file and
// stays open until it is closed or killed.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kelbrin32 bare window"));
    for (const QString& menu :
         {QStringLiteral("FILE(&F)"), QStringLiteral("設定(&S)"), QStringLiteral("ﾍﾙﾌﾟ(&H)")})
        window.menuBar()->addMenu(menu)->addAction(menu);
    // The main window's client area: 6540 by 3675 twips, 15 twips a pixel.
    auto* table = new QTableWidget(10, 4, &window);
    window.setCentralWidget(table);
    window.setFixedSize(436, 245 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}

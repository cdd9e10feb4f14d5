#pragma once

// A bare window with a menu bar, and on it a menu of either/or pairs laid
// out as the Options menu is: Floating Point, Integer, a separator,
// Standard, Scientific, the first of each pair marked.

#include "pairmenu.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <memory>

namespace gradomat::testing {

struct MenuBarWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QMenuBar *bar = new QMenuBar(window.get());

    // Shows the window; false if it never came on the screen.
    bool show()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
};

// The menu, after a File menu; items gets its five items.
inline PairMenu *addOptionsMenu(QMenuBar *bar, QList<QAction *> &items)
{
    bar->addMenu(QStringLiteral("&File"));
    auto *menu = new PairMenu(QStringLiteral("&Options"), bar);
    bar->addMenu(menu);
    items.clear();
    for (const QString caption : {"&Floating Point", "&Integer", "", "&Standard", "S&cientific"}) {
        QAction *item = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
        item->setCheckable(!caption.isEmpty());
        items << item;
    }
    menu->addPair(items[0], items[1]);
    menu->addPair(items[3], items[4]);
    items[0]->setChecked(true);
    items[3]->setChecked(true);
    return menu;
}

} // namespace gradomat::testing

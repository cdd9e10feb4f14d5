#pragma once

// Chooses Paste in a line edit's own context menu, opened as the menu key
// opens it: the way a user pastes with the keyboard but without Ctrl+V.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace gradomat::testing {

inline void pasteFromContextMenu(QLineEdit *field)
{
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &request);
    auto *menu = field->findChild<QMenu *>("qt_edit_menu");
    QVERIFY(menu);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
            paste = action;
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    delete menu;
}

} // namespace gradomat::testing

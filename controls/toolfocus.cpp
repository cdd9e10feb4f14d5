#include "toolfocus.h"

#include <QApplication>
#include <QWidget>

namespace gradomat {

void focusAsAToolAsks(QWidget *control)
{
    if (!control->isEnabled())
        return;
    // Closing a popup uncovers the one that opened it, if any (a menu's
    // submenu uncovers the menu): they close until none is left.
    for (QWidget *popup = QApplication::activePopupWidget(); popup;) {
        popup->close();
        QWidget *next = QApplication::activePopupWidget();
        if (next == popup)
            break; // one that refuses to close
        popup = next;
    }
    if (control->isWindow())
        control->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace gradomat

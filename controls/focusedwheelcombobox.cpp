#include "focusedwheelcombobox.h"

#include <QWheelEvent>

namespace gradomat {

FocusedWheelComboBox::FocusedWheelComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FocusedWheelComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

} // namespace gradomat

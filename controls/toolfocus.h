#pragma once

class QWidget;

namespace gradomat {

// Moves the focus to a control as an assistive tool asks for it (AT-SPI's
// GrabFocus, the "SetFocus" action of the control's face). A menu or a
// drop-down still open would go on taking the keys while the control is said
// to be focused: each open one closes first, as a click on the control
// closes it, and the keys then reach the control a screen reader names.
void focusAsAToolAsks(QWidget *control);

} // namespace gradomat

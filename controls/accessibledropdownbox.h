#pragma once

class QAccessibleInterface;
class QComboBox;

namespace gradomat {

// A closed FocusedWheelComboBox as screen readers meet it, through an
// interface of the program's own in place of the one Qt gives a combo box:
// a combo box that holds its drop-down (accessibledropdown.h) and opens and
// closes it by its action, as Qt's does, and tells the entry it shows once.
// It is named by its own name whatever it shows, and valued by the entry it
// shows, none on a blank face.
//
// Workaround: Qt names a closed combo box after the entry it shows, and a reader reads the entry again as its value (on a blank face, the blank entry's name for readers); a braille line then lost the list's name
// Needed by: Qt 6.8 with Orca 48; Qt 6.4 with Orca 43, where the value goes as the box's text, as Qt 6.4 hands over no attributes
// Can go when: Qt's combo box keeps its own name and hands the entry shown over as its value ("valuetext"), none on a blank face
QAccessibleInterface *accessibleDropDownBox(QComboBox *list);

} // namespace gradomat

#pragma once

namespace gradomat {

// Puts the faces the controls of this folder show screen readers in place of
// the ones Qt would give their base classes. Each face goes with the class
// of a control (EntryField, Announcer, FocusedWheelComboBox, PairMenu,
// MenuBarCommand), and the parts Qt makes for a control go with the control
// they belong to: a PairMenu's items, a FocusedWheelComboBox's drop-down.
// A class is fixed when the control is made, so no face depends on when a
// control is named, filled or marked.
//
// Qt keeps the interface it made for an object at the first question about
// it, so the faces must be in place before the first control exists: Qt
// calls this itself as the application object is made, before any widget
// can be. This file stands above the controls: it knows each of them, none
// of them knows it. Nothing calls it but Qt, so it is built as an object
// that every program linking the controls gets whole (CMakeLists.txt); the
// linker would leave it out of a static library. Calling it again does
// nothing.
//
// Workaround: Qt gives every object the interface of its class; a control shows another face only through a factory Qt asks about every object
// Needed by: every face of this folder (each header says which Qt and readers need it), on Qt 6.4 and Qt 6.8
// Can go when: every face of this folder has gone back to Qt's own
void presentControlsToScreenReaders();

} // namespace gradomat

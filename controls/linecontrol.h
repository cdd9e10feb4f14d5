#pragma once

class QLineEdit;
class QObject;

namespace gradomat {

// QLineEdit keeps its text, caret and selection in a helper object of its
// own, whose signals the line edit turns into repaints, its own signals and
// the events screen readers hear. Blocking that object's signals makes a
// change of the caret or the selection unheard.
//
// Workaround: Qt has no way to change a line edit's selection without telling screen readers.
// Needed by: Qt 6.4 and 6.8 (QWidgetLineControl, found by its class name), with Orca 43 and 48.
// Can go when: Qt reports no selection change for focus moves, or offers a quiet setter.
QObject *lineControlOf(QLineEdit *field);

} // namespace gradomat

#pragma once

#include <QString>

namespace gradomat {

// A caption as it reads: without the mark of its access key, and with a
// doubled "&&" as the one "&" the menu shows. Qt's own menu items read
// their captions so; the program's faces that stand in their place must too.
//
// Workaround: the program's own faces of menus and menu items lose Qt's reading of captions without their access-key marks
// Needed by: the faces of accessiblepair.h and accessiblecommand.h, on Qt 6.4 and Qt 6.8
// Can go when: those faces go back to Qt's own, or Qt offers its caption reading to other interfaces
QString withoutAccessKey(const QString &caption);

} // namespace gradomat

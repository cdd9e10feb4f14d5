#pragma once

#include <QString>

namespace gradomat {

// The style both windows draw with: Fusion, the one Qt gives the program on a
// desktop without a Qt theme of its own.
inline const QString ProgramStyleName = QStringLiteral("Fusion");

// Makes Fusion the application's style, over a style the user chose for Qt
// programs (QT_STYLE_OVERRIDE, a theme tool's setting, a desktop's platform
// theme). The windows have a fixed layout, measured against Fusion's metrics:
// another style makes the menu bar taller and the window with it, rounds the
// fields, or paints its own colours under texts whose colours the program
// holds fixed, such as the fields' black on white. The user's palette still
// serves, also where it came with the style the user chose rather than from a
// theme: Fusion draws the menus, the list and the About window with it,
// light, dark or high-contrast, and leaves the fields and the captions on the
// sky their fixed colours. Call once, after creating the QApplication and
// before applying the program's font and creating any window.
//
// Workaround: setting Fusion puts Fusion's own palette in place of the one the user's style brought
// Needed by: Qt 6.4 and 6.8 with a style that brings its palette itself (Adwaita-Dark, Adwaita-HighContrastInverse from adwaita-qt6)
// Can go when: QApplication::setStyle keeps a palette the user's style set, or the program no longer pins its style
void applyProgramStyle();

} // namespace gradomat

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

#include <optional>

namespace gradomat {

// The windows' layout is fixed in pixels, drawn for fonts set in points at 96
// dots per inch. With Qt's scaling on (as it is unless the user turns it
// off), a screen or a font setting of more dots per inch scales the whole
// window, pixels and fonts together, and it keeps its proportions. With
// QT_ENABLE_HIGHDPI_SCALING=0, Qt grows only the fonts (Xft.dpi or
// QT_FONT_DPI at 144 makes every point half as large again) and the style's
// measures with them, while the boxes keep their pixels: captions and the
// About window's lines are cut, the menu bar grows and pushes About behind
// its overflow mark. Without Qt's scaling the program therefore keeps fonts
// and measures at 96 dots per inch, as the layout was drawn: the window is
// then exactly the one of an unscaled screen.
//
// Workaround: without Qt's scaling, a font resolution above 96 grows the fonts and Fusion's measures but no fixed box
// Needed by: Qt 6.4 and 6.8 with QT_ENABLE_HIGHDPI_SCALING=0 and Xft.dpi or QT_FONT_DPI above 96, on X11
// Can go when: the windows lay themselves out from their fonts instead of fixed pixels
//
// Returns the value for QT_FONT_DPI that keeps them there, or nothing where
// Qt's scaling is on and the program leaves the resolution to Qt.
std::optional<QByteArray> fontDpiToRequest(const QProcessEnvironment &environment);

// Sets QT_FONT_DPI for this process where fontDpiToRequest() asks for it.
// Call before the QApplication is built.
void keepDesignFontResolution();

} // namespace gradomat

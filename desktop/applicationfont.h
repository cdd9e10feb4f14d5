#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cmath>

class QWidget;

namespace gradomat {

// The font every control of the program uses. At 96 dots per inch its line is
// 13 pixels high and the captions "Celsius" and "Fahrenheit" fit the 57 pixels
// of a narrow field, which covers them in the Scientific view.
inline const QString ApplicationFontFamily = QStringLiteral("Liberation Sans");
inline constexpr int ApplicationFontPointSize = 8;

// That font with every property its own, so that nothing of a font the
// desktop sets (its weight, style, spacing or capitals) mixes into it.
QFont applicationFont();

// The face of the About window's name and version lines, at 13.5 and 12
// points (Debian package fonts-dejavu-core), and the face that stands in for
// it should it be missing: the program's own, from a package the program
// depends on too, in which both lines fit their boxes as well. The About
// window's other two lines take the program's font.
inline const QString AboutLineFontFamily = QStringLiteral("DejaVu Sans");
inline const QString AboutLineFontStandIn = QStringLiteral("Liberation Sans");

// That face at pointSize, normal weight, upright, with every property its
// own. Its faces are named so that the lines look the same on every desktop:
// a face that is not installed would be replaced by whatever the font
// configuration gives for it, and a desktop's sans-serif face may be too
// tall for the version line's box. Only where neither named face is
// installed does the desktop's sans-serif face serve.
QFont aboutLineFont(qreal pointSize);

// Makes font the program's font: the application's default, and the font
// that holdApplicationFont() gives windows. Call once, after creating the
// QApplication and before creating any window. Another font than the
// program's own stands for a machine where its face is missing.
void applyApplicationFont(const QFont &font = applicationFont());

// Workaround: a platform theme's font replaces the program's application font, and menus take the application's font
// Needed by: Qt 6.4 under a platform theme that sets fonts, such as qt6ct; not yet tried without it on Qt 6.8
// Can go when: Qt keeps a font set with QApplication::setFont() over the theme's; tst_applicationfont passes without it
//
// Gives window the program's font as its own, and every window that belongs
// to it (its menus, the list's drop-down, its dialogs and message boxes) the
// same, so that the fixed layout keeps its font whatever font a desktop
// theme gives the application, at start or while the program runs. Call
// before the window builds its controls.
void holdApplicationFont(QWidget *window);

// The height of a label that sizes itself to one line of text: the font's
// ascent and descent each rounded up to whole pixels, so that no pixel of an
// accent or a descender is cut off. 13 pixels for the application font.
inline int textLineHeight(const QFontMetricsF &metrics)
{
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

} // namespace gradomat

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

// Makes font the program's font: the application's default, and the font
// that holdApplicationFont() gives windows. Call once, after creating the
// QApplication and before creating any window. Another font than the
// program's own stands for a machine where its face is missing.
void applyApplicationFont(const QFont &font = applicationFont());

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

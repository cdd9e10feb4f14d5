#pragma once

#include <QFontMetricsF>
#include <QString>

#include <cmath>

namespace gradomat {

// The font every control of the program uses. At 96 dots per inch its line is
// 13 pixels high and the captions "Celsius" and "Fahrenheit" fit the 57 pixels
// of a narrow field, which covers them in the Scientific view.
inline const QString ApplicationFontFamily = QStringLiteral("Liberation Sans");
inline constexpr int ApplicationFontPointSize = 8;

// Makes that font the application's default. Call once, after creating the
// QApplication and before creating any window.
void applyApplicationFont();

// The height of a label that sizes itself to one line of text: the font's
// ascent and descent each rounded up to whole pixels, so that no pixel of an
// accent or a descender is cut off. 13 pixels for the application font.
inline int textLineHeight(const QFontMetricsF &metrics)
{
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

} // namespace gradomat

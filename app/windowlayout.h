#pragma once

// Where everything of the main window stands, in pixels at 96 dots per inch.
// Positions are relative to the client area, the part of the window below its
// menu bar, whose top-left corner is also the top-left corner of the
// background picture.

#include <QPoint>
#include <QRect>

namespace gradomat::layout {

// The client area's top-left corner on the screen; the window opens there.
inline constexpr QPoint ClientOrigin{98, 123};

inline constexpr int ClientWidth = 171;
// The list of examples fills the strip from y 64 to 85 at the bottom of the
// client area; hiding the list cuts that strip off.
inline constexpr int ClientHeightWithExamples = 85;
inline constexpr int ClientHeightWithoutExamples = 64;

// Boxes of the controls: left, top, width, height. The Celsius and Fahrenheit
// fields are given in their Standard width; the Scientific view narrows them.
inline constexpr QRect CelsiusField{8, 8, 80, 19};
inline constexpr QRect FahrenheitField{8, 40, 80, 19};
inline constexpr QRect KelvinField{96, 8, 57, 19};
inline constexpr QRect RankineField{96, 40, 57, 19};

// The unit symbols size themselves to their text; these are their boxes
// before that. The Kelvin and Rankine fields stand on the word captions and
// hide them in the Scientific view.
inline constexpr QRect CelsiusSymbol{72, 8, 11, 13};
inline constexpr QRect FahrenheitSymbol{72, 40, 10, 13};
inline constexpr QRect RankineSymbol{152, 40, 20, 13};
inline constexpr QRect KelvinSymbol{160, 8, 7, 13};
inline constexpr QRect CelsiusCaption{96, 8, 73, 17};
inline constexpr QRect FahrenheitCaption{96, 40, 73, 17};

// One pixel wider than the client area: its right edge runs under the frame.
inline constexpr QRect ExamplesList{0, 64, 172, 21};

// Widths and typing limits of the Celsius and Fahrenheit fields in the two
// views. The Kelvin and Rankine fields always have the narrow ones.
inline constexpr int WideFieldWidth = 80;
inline constexpr int NarrowFieldWidth = 57;
inline constexpr int WideTypingLimit = 12;
inline constexpr int NarrowTypingLimit = 8;

} // namespace gradomat::layout

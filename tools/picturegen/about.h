#pragma once

#include <QImage>

namespace gradomat::picturegen {

// The About picture: 96 x 76, 24-bit RGB, a cheerful frog holding up a
// thermometer under the summer sun, drawn in two-pixel strokes. With a
// factor of 2 or 3, the same drawing for a screen scaled by that factor:
// factor times as wide and high, its diagonal edges redrawn finer, its
// strokes as thick as at the natural size.
QImage drawAbout(int factor = 1);

} // namespace gradomat::picturegen

#pragma once

#include <QImage>

namespace gradomat::picturegen {

// The About picture: 96 x 76, 24-bit RGB, a cheerful frog holding up a
// thermometer under the summer sun, drawn in two-pixel strokes.
QImage drawAbout();

} // namespace gradomat::picturegen

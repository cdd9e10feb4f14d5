#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace gradomat::picturegen {

// The standard 16-colour palette, in its customary order: black, maroon,
// green, olive, navy, purple, teal, silver, grey, red, lime, yellow, blue,
// fuchsia, aqua, white.
QList<QRgb> standardPalette();

// The program icon: 32 x 32, indexed with the standard palette.
QImage drawIcon();

} // namespace gradomat::picturegen

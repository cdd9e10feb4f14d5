#pragma once

#include <QImage>

namespace gradomat::picturegen {

// The main window's background: 173 x 67, indexed, a summer sky of fleecy
// white clouds in 41 colours with a light grey frame. With a factor above 1,
// the same sky for a screen scaled by that factor, drawn that much finer
// (factor times as wide and high) in the same colours.
QImage drawBackground(int factor = 1);

} // namespace gradomat::picturegen

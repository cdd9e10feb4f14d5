#pragma once

#include <QImage>

namespace gradomat::picturegen {

// The main window's background: 173 x 67, indexed, a summer sky of fleecy
// white clouds in 41 colours with a light grey frame.
QImage drawBackground();

} // namespace gradomat::picturegen

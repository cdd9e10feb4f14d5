#pragma once

class QMenuBar;

namespace gradomat {

// Keeps the bottom edge of bar one unbroken line on a screen scaled by a
// fraction or by 2, where the Fusion style leaves a gap at the right end of
// each item. Changes nothing under any other style, nor on an unscaled
// screen. Call once the bar exists; the bar owns what this adds.
void keepMenuBarEdgeWhole(QMenuBar *bar);

} // namespace gradomat

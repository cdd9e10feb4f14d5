#pragma once

class QMenuBar;

namespace gradomat {

// Workaround: Fusion leaves one pixel of the menu bar's bottom edge out where two items meet on a scaled screen
// Needed by: Qt 6.4's Fusion on screens scaled by a fraction or by 2; not yet tried without it on Qt 6.8
// Can go when: Fusion draws each item's edge to the end of its box at every scale; tst_menubar passes without it
//
// Keeps the bottom edge of bar one unbroken line on a screen scaled by a
// fraction or by 2, where the Fusion style leaves a gap at the right end of
// each item. Changes nothing under any other style, nor on an unscaled
// screen. Call once the bar exists; the bar owns what this adds.
void keepMenuBarEdgeWhole(QMenuBar *bar);

} // namespace gradomat

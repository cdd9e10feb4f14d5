#pragma once

namespace gradomat {

// Workaround: Qt's accessibility bridge given AT_SPI_BUS_ADDRESS connects to that bus but never tells the screen reader it is there
// Needed by: Qt 6.4 and 6.8, whose bridge misses the news it is connected when the bus is named in AT_SPI_BUS_ADDRESS
// Can go when: Qt's bridge registers the program with the screen reader's registry also when the bus is named to it
//
// Where the program hands Qt the accessibility bus a screen reader
// announced on the display (sessionbus.h), Qt's bridge connects to it while
// it is being built, and says that it did before it listens for its own
// news: the program is never announced to the screen reader, which then
// cannot see it. Once the application is built, this passes the bridge the
// news it missed. Does nothing where no bus was named to Qt, where the
// bridge is already at work, and on platforms without it.
//
// Call after the QApplication is built, before the window is shown.
void announceToScreenReader();

} // namespace gradomat

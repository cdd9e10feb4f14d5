#pragma once

namespace gradomat {

// Workaround: fontconfig prints an error to the terminal where it may write no cache for a font folder it scanned
// Needed by: fontconfig 2.14 and 2.15 (Debian 12 and 13), with a user font folder it has no cache for, under the confinement
// Can go when: fontconfig scans a folder whose cache it may not write without a word
//
// Where a font folder (the user's ~/.local/share/fonts, say) has no cache
// yet, fontconfig scans it and writes one into ~/.cache/fontconfig. The
// confined program may write none (confinement.h): fontconfig then scans
// the folder again at every start, as it should, but also prints
// "Fontconfig error: No writable cache directories" to the terminal. So
// where the program is confined, it loads fontconfig's catalogue itself,
// before Qt does, with that error sent to /dev/null; Qt then finds the
// catalogue loaded. Call before the QApplication is built, while no other
// thread runs that could print in that moment.
void loadFontCatalogueQuietly(bool confined);

} // namespace gradomat

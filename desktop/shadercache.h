#pragma once

namespace gradomat {

// Workaround: Mesa prints an error to the terminal where it may not make its shader cache in the home folder
// Needed by: Mesa 22 to 25 (Debian 12 and 13), under a platform theme that draws with OpenGL (KDE's), under the confinement
// Can go when: Mesa disables its cache quietly where the folder cannot be made
//
// The program draws without OpenGL, but a platform theme may make an OpenGL
// context of its own (KDE's does), and Mesa then makes a shader cache in
// ~/.cache. The confined program may make none (confinement.h), and Mesa
// says so on the terminal, twice. So where the program is confined, and the
// user has not chosen otherwise, Mesa is told to keep no cache: the shaders
// are compiled at each start, as they would be without one. Call before
// the QApplication is built.
void keepNoShaderCache(bool confined);

} // namespace gradomat

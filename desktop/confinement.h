#pragma once

namespace gradomat {

// The program shows what it converts and nothing else: it writes no file,
// keeps no settings and starts no program. These two hold it, and every
// library and plugin in it, to that promise with the kernel's help, so that
// text from the clipboard, a drop, an input method or an assistive tool,
// even one that reached a fault somewhere, can do no more than be shown.
//
// From the top of main(), before any thread exists, confineFiles() asks
// Landlock to refuse the process, its later threads and anything they
// start, to create, write, truncate, rename or delete any file or folder,
// and to start any program; what is already open stays writable, and so
// does /dev/null. Reading stays free: fonts, styles, input methods and
// icons load late. Landlock came with Linux 5.13; its rights grew with the
// kernel (ABI 2 in 5.19 brought renames across folders under the same rule,
// ABI 3 in 6.2 truncation). On a kernel without it, or with it turned off,
// the program runs as before, unconfined, and says nothing.
//
// Returns the Landlock ABI the kernel offers, 0 where none is applied.
int confineFiles();

// Once the window is up, refuses every thread of the process new internet
// sockets (IPv4 and IPv6, and io_uring, which could open them past the
// filter), with a seccomp filter that covers all threads at once. Unix
// sockets stay open to it: the X server, the accessibility bus, input
// methods and the compositor; so do the sockets already open, such as an
// X connection over TCP (ssh -X), with the clipboard and drag and drop that
// travel over it. Returns whether the filter is in place.
bool closeInternet();

} // namespace gradomat

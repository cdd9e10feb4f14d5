#pragma once

namespace gradomat {

// Makes the compiled-in pictures (":/background.png", ":/icon.png",
// ":/about.png") available. Call once at start, before a window loads one:
// the pictures live in a static library that nothing else refers to by
// name, and without this call a linker may drop them. Calling it more than
// once is harmless.
void registerPictures();

} // namespace gradomat

#pragma once

namespace gradomat {

// Makes the compiled-in pictures (":/background.png", ":/icon.png",
// ":/about.png") available. Call before loading one: the pictures live in a
// library that nothing refers to by name, and without this call the linker
// drops them. Calling it more than once is harmless.
void registerPictures();

} // namespace gradomat

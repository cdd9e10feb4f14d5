#pragma once

namespace gradomat {

// Gives every control of this folder the face it shows screen readers, in
// place of the one Qt would give its base class. Call it before the first
// control exists: Qt keeps the interface it made for an object at the
// first question about it, and setting a field's accessible name already
// asks. Calling it again does nothing.
void presentControlsToScreenReaders();

} // namespace gradomat

#pragma once

class QWidget;

namespace gradomat {

// A temperature field's text is always black. On a dark desktop theme the
// field's base would be dark too and black text unreadable, so the field
// then keeps a white base. Called again on every palette change.
void keepBlackTextReadable(QWidget *field);

} // namespace gradomat

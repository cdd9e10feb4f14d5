#pragma once

class QWidget;

namespace gradomat {

// Builds the About window, shows it modally over parent and returns once the
// user has closed it. The window is destroyed on closing.
void showAboutWindow(QWidget *parent);

} // namespace gradomat

#pragma once

#include <QColor>
#include <QPalette>

namespace gradomat::testing {

// The palette of a dark desktop theme: light text on dark grey.
inline QPalette darkDesktopPalette()
{
    const QColor grey(53, 53, 53);
    const QColor light(238, 238, 236);
    QPalette dark(grey, grey);
    dark.setColor(QPalette::WindowText, light);
    dark.setColor(QPalette::ButtonText, light);
    dark.setColor(QPalette::Text, light);
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

} // namespace gradomat::testing

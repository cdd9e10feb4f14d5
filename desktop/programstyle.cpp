#include "programstyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace gradomat {

namespace {

// The palette as its own: every colour of every group set, so that the
// application keeps it rather than filling it in from the style's.
QPalette everyColourSet(const QPalette &palette)
{
    QPalette own = palette;
    own.setResolveMask(~QPalette::ResolveMask(0));
    return own;
}

} // namespace

void applyProgramStyle()
{
    if (QApplication::style()->name().compare(ProgramStyleName, Qt::CaseInsensitive) == 0)
        return;
    // The colours the user's choice paints with: a platform theme's palette,
    // one set for the application, or, where neither is, the palette the
    // chosen style brings itself (Adwaita-Dark its dark one).
    const QPalette chosen = QApplication::palette();
    // Fusion is built into Qt's widgets library: it is always there.
    QApplication::setStyle(QStyleFactory::create(ProgramStyleName));
    // Without a palette of the application's own, Qt now takes Fusion's,
    // which is light: the one the user chose through the style is lost. Where
    // the palette is still the same (a theme's or the application's), it is
    // left to follow the theme as before.
    if (QApplication::palette() != chosen)
        QApplication::setPalette(everyColourSet(chosen));
}

} // namespace gradomat

/*
 * Corrects the palette group by group, replacing only colours that fail, so a second pass finds
 * nothing to change.
 */
#include "fieldcolours.h"

#include <QPalette>
#include <QWidget>

namespace gradomat {

void keepBlackTextReadable(QWidget *field)
{
    QPalette colours = field->palette();
    bool changed = false;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (colours.color(group, QPalette::Text) != Qt::black) {
            colours.setColor(group, QPalette::Text, Qt::black);
            changed = true;
        }
        if (colours.color(group, QPalette::Base).lightness() < 128) {
            colours.setColor(group, QPalette::Base, Qt::white);
            changed = true;
        }
    }
    // Setting a palette raises another palette change, which calls this again; the flag ends that
    // round.
    if (changed)
        field->setPalette(colours);
}

} // namespace gradomat

#include "applicationfont.h"

#include <QApplication>
#include <QFont>

namespace gradomat {

void applyApplicationFont()
{
    QFont font(ApplicationFontFamily, ApplicationFontPointSize);
    // Where the family is missing, another sans-serif face stands in.
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

} // namespace gradomat

#include "programstyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace gradomat {

void applyProgramStyle()
{
    if (QApplication::style()->name().compare(ProgramStyleName, Qt::CaseInsensitive) == 0)
        return;
    // Fusion is built into Qt's widgets library: it is always there.
    QApplication::setStyle(QStyleFactory::create(ProgramStyleName));
}

} // namespace gradomat

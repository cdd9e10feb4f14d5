#include "aboutwindow.h"

#include <QDialog>

namespace gradomat {

void showAboutWindow(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("About"));
    dialog.exec();
}

} // namespace gradomat

#include "mainwindow.h"

namespace gradomat {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Gradomat"));
}

} // namespace gradomat

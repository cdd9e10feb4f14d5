#include "applicationfont.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gradomat::applyApplicationFont();
    gradomat::MainWindow window;
    window.show();
    return app.exec();
}

#include "applicationfont.h"
#include "fontresolution.h"
#include "lostmaprequest.h"
#include "mainwindow.h"
#include "pictures.h"
#include "platformchoice.h"
#include "programstyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    gradomat::requestPlatform(argc, argv);
    gradomat::keepDesignFontResolution();
    QApplication app(argc, argv);
    gradomat::registerPictures();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Gradomat"));
    gradomat::applyProgramStyle();
    gradomat::applyApplicationFont();
    gradomat::MainWindow window;
    window.show();
    gradomat::repeatLostMapRequest(&window);
    return app.exec();
}

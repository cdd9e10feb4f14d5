#include "accessibilitybridge.h"
#include "applicationfont.h"
#include "confinement.h"
#include "fontcatalogue.h"
#include "fontresolution.h"
#include "lostmaprequest.h"
#include "mainwindow.h"
#include "pictures.h"
#include "platformchoice.h"
#include "programstyle.h"
#include "runtimefolder.h"
#include "sessionbus.h"
#include "shadercache.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Before any thread exists, so that every later one is held to it too.
    const bool confined = gradomat::confineFiles() > 0;
    // Where no display can be reached, one line says so, in place of Qt's
    // abort with its advice to reinstall the program.
    if (const QString line = gradomat::noDisplayLine(argc, argv); !line.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
        return 1;
    }
    gradomat::requestPlatform(argc, argv);
    gradomat::keepDesignFontResolution();
    gradomat::keepWithoutRuntimeFolder();
    gradomat::keepToReachableBuses(argc, argv);
    gradomat::loadFontCatalogueQuietly(confined);
    gradomat::keepNoShaderCache(confined);
    QApplication app(argc, argv);
    gradomat::announceToScreenReader();
    gradomat::registerPictures();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Gradomat"));
    gradomat::applyProgramStyle();
    gradomat::applyApplicationFont();
    gradomat::MainWindow window;
    window.show();
    gradomat::repeatLostMapRequest(&window);
    gradomat::closeInternet();
    return app.exec();
}

// The floor for Gradomat's start-up: the least a Qt Widgets program does to
// put a window on the screen, with the same Qt and the same build flags.
//
// Run plain, it shows an empty window, and Qt never loads its font database.
// With --text it shows one line of text as well, which makes Qt read the
// fontconfig set-up and open a font: the floor for any window with text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    if (withText)
        new QLabel(QStringLiteral("Celsius"), &window);
    window.show();
    return app.exec();
}

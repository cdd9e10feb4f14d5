// The floor for Gradomat's start-up: the least a Qt Widgets program does to
// put a window on the screen, with the same Qt and the same build flags.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.show();
    return app.exec();
}

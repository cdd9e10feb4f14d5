// Draws the program's pictures and writes them into the folder given on the
// command line (the source tree's assets/):
//   background.png, icon.png, gradomat.ico, about.png,
//   background@2x.png, background@3x.png, about@2x.png and about@3x.png for
//   screens scaled by 2 and 3 (Qt takes a name@2x.png for name.png), and
//   icons/gradomat-{32,64,128,256}.png for the desktop icon theme and the
//   window's icon.
#include "about.h"
#include "background.h"
#include "icon.h"
#include "pixelgrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool save(const QImage &image, const QString &path)
{
    if (image.save(path))
        return true;
    std::fprintf(stderr, "picturegen: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object lets the ICO writer plug-in be found.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturegen ASSETS-DIR\n");
        return 2;
    }
    using namespace gradomat::picturegen;
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    if (!assets.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "picturegen: cannot create %s/icons\n", argv[1]);
        return 1;
    }

    const QImage icon = drawIcon();
    bool ok = save(drawBackground(), assets.filePath(QStringLiteral("background.png")));
    ok = save(icon, assets.filePath(QStringLiteral("icon.png"))) && ok;
    // The Windows icon holds true colour; the desktop theme sizes are whole
    // multiples of the 32-pixel drawing, so every pixel stays a sharp block.
    ok = save(icon.convertToFormat(QImage::Format_RGB32), assets.filePath(QStringLiteral("gradomat.ico"))) && ok;
    for (const int size : {32, 64, 128, 256})
        ok = save(scaledUp(icon, size / 32),
                  assets.filePath(QStringLiteral("icons/gradomat-%1.png").arg(size))) && ok;
    ok = save(drawAbout(), assets.filePath(QStringLiteral("about.png"))) && ok;
    for (const int factor : {2, 3}) {
        ok = save(drawBackground(factor), assets.filePath(QStringLiteral("background@%1x.png").arg(factor))) && ok;
        ok = save(drawAbout(factor), assets.filePath(QStringLiteral("about@%1x.png").arg(factor))) && ok;
    }
    return ok ? 0 : 1;
}

#include "pixelgrid.h"

#include <cstdio>
#include <cstdlib>

namespace gradomat::picturegen {

namespace {

[[noreturn]] void fail(const char *what, int x, int y)
{
    std::fprintf(stderr, "picturegen: %s at column %d, row %d\n", what, x, y);
    std::exit(1);
}

} // namespace

QImage paintGrid(std::span<const std::string_view> rows, std::span<const ColourKey> key)
{
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        if (static_cast<int>(rows[y].size()) != width)
            fail("ragged grid row", static_cast<int>(rows[y].size()), y);
        for (int x = 0; x < width; ++x) {
            const ColourKey *entry = nullptr;
            for (const ColourKey &candidate : key)
                if (candidate.symbol == rows[y][x])
                    entry = &candidate;
            if (!entry)
                fail("symbol not in the colour key", x, y);
            image.setPixel(x, y, entry->colour);
        }
    }
    return image;
}

QImage scaledUp(const QImage &image, int factor)
{
    QImage result(image.width() * factor, image.height() * factor, image.format());
    result.setColorTable(image.colorTable());
    const bool indexed = image.format() == QImage::Format_Indexed8;
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x) {
            if (indexed)
                result.setPixel(x, y, image.pixelIndex(x / factor, y / factor));
            else
                result.setPixel(x, y, image.pixel(x / factor, y / factor));
        }
    return result;
}

QImage toIndexed(const QImage &image, const QList<QRgb> &table)
{
    QImage result(image.size(), QImage::Format_Indexed8);
    result.setColorTable(table);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const qsizetype index = table.indexOf(image.pixel(x, y) | 0xff000000U);
            if (index < 0)
                fail("colour not in the table", x, y);
            result.setPixel(x, y, static_cast<uint>(index));
        }
    return result;
}

} // namespace gradomat::picturegen

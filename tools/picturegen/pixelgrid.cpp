/*
 * Turns rows of symbols into an image and then enlarges it or stores it with a fixed colour table.
 * Each function returns a new image and leaves its input alone, so the steps can be chained. The
 * refined picture comes back as RGB even from an indexed source, so toIndexed has to come after
 * that step, whereas scaledUp keeps the format and table it is given. Input that breaks a checked
 * rule ends the program through one shared helper.
 */
#include "pixelgrid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace gradomat::picturegen {

namespace {

// Because this never returns, callers need no error path: after the check in paintGrid, entry
// cannot be null.
[[noreturn]] void fail(const char *what, int x, int y)
{
    std::fprintf(stderr, "picturegen: %s at column %d, row %d\n", what, x, y);
    std::exit(1);
}

} // namespace

QImage paintGrid(std::span<const std::string_view> rows, std::span<const ColourKey> key)
{
    // The first row sets the width, so there must be at least one.
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        if (static_cast<int>(rows[y].size()) != width)
            fail("ragged grid row", static_cast<int>(rows[y].size()), y);
        for (int x = 0; x < width; ++x) {
            const ColourKey *entry = nullptr;
            // The search runs on after a match, so if a symbol is listed twice the later colour
            // wins.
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
            // In an indexed image setPixel expects a table index, not a colour, so the index is
            // copied across.
            if (indexed)
                result.setPixel(x, y, image.pixelIndex(x / factor, y / factor));
            else
                result.setPixel(x, y, image.pixel(x / factor, y / factor));
        }
    return result;
}

QImage refined(const QImage &image, int factor)
{
    // This also keeps the writes within the nine cells below. The message shows the factor in the
    // column's place.
    if (factor != 2 && factor != 3)
        fail("no refinement for that factor", factor, 0);
    const int width = image.width();
    const int height = image.height();
    // A neighbour beyond the edge is the edge pixel itself.
    const auto at = [&](int x, int y) {
        return image.pixel(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    };
    QImage result(width * factor, height * factor, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // a b c
            // d e f
            // g h i
            const QRgb a = at(x - 1, y - 1), b = at(x, y - 1), c = at(x + 1, y - 1);
            const QRgb d = at(x - 1, y), e = at(x, y), f = at(x + 1, y);
            const QRgb g = at(x - 1, y + 1), h = at(x, y + 1), i = at(x + 1, y + 1);
            // With b and d black and e, f and h white, only topLeft holds. Around a lone pixel b,
            // d, f and h are all alike, so no corner changes.
            const bool topLeft = d == b && b != f && d != h;
            const bool topRight = b == f && b != d && f != h;
            const bool bottomLeft = d == h && d != b && h != f;
            const bool bottomRight = h == f && d != h && b != f;
            QRgb cells[9];
            int n = 0;
            if (factor == 2) {
                cells[n++] = topLeft ? d : e;
                cells[n++] = topRight ? f : e;
                cells[n++] = bottomLeft ? d : e;
                cells[n++] = bottomRight ? f : e;
            } else {
                cells[n++] = topLeft ? d : e;
                // A middle cell changes only beside a cut corner, and only if e differs from the
                // far corner on that side.
                cells[n++] = (topLeft && e != c) || (topRight && e != a) ? b : e;
                cells[n++] = topRight ? f : e;
                cells[n++] = (topLeft && e != g) || (bottomLeft && e != a) ? d : e;
                cells[n++] = e;
                cells[n++] = (topRight && e != i) || (bottomRight && e != c) ? f : e;
                cells[n++] = bottomLeft ? d : e;
                cells[n++] = (bottomLeft && e != i) || (bottomRight && e != g) ? h : e;
                cells[n++] = bottomRight ? f : e;
            }
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    result.setPixel(x * factor + dx, y * factor + dy, cells[dy * factor + dx]);
        }
    return result;
}

QImage toIndexed(const QImage &image, const QList<QRgb> &table)
{
    QImage result(image.size(), QImage::Format_Indexed8);
    result.setColorTable(table);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque to match entries made with qRgb.
            const qsizetype index = table.indexOf(image.pixel(x, y) | 0xff000000U);
            if (index < 0)
                fail("colour not in the table", x, y);
            result.setPixel(x, y, static_cast<uint>(index));
        }
    return result;
}

} // namespace gradomat::picturegen

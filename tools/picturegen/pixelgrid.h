#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

#include <span>
#include <string_view>

// Hand-drawn pictures are written in the sources as rows of characters, one
// character a pixel (or a cell of pixels), with a key naming each
// character's colour. These helpers turn such a grid into an image.
namespace gradomat::picturegen {

struct ColourKey
{
    char symbol;
    QRgb colour;
};

// The grid as an RGB image; every row must be as long as the first and use
// only symbols of the key (the program stops with a message otherwise).
QImage paintGrid(std::span<const std::string_view> rows, std::span<const ColourKey> key);

// The image with each pixel made a factor x factor block: nearest neighbour,
// no smoothing, for indexed and RGB images alike.
QImage scaledUp(const QImage &image, int factor);

// The image drawn factor (2 or 3) times finer, as a hand would redraw pixel
// art for a finer grid: each pixel becomes factor x factor pixels, and where
// two of its neighbours of one colour meet at a corner, the corner takes
// their colour, so diagonal edges step in smaller stairs instead of growing
// larger blocks (the Scale2x and Scale3x rules). Straight edges and single
// pixels stay as they are.
QImage refined(const QImage &image, int factor);

// The image stored with exactly the given colour table; every pixel's colour
// must be in it (the program stops with a message otherwise).
QImage toIndexed(const QImage &image, const QList<QRgb> &table);

} // namespace gradomat::picturegen

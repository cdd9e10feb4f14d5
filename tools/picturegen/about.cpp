#include "about.h"

#include "pixelgrid.h"

#include <array>
#include <string_view>

namespace gradomat::picturegen {

namespace {

// The drawing on a grid of 48 x 38 cells, each cell 2 x 2 pixels, so every
// stroke is two pixels thick. The first and last 8 columns, the first 3 rows
// and the last 4 rows stay white: a margin of 16 pixels left and right, 6 at
// the top and 8 at the bottom. The summer sun; a frog, grinning, eyes turned
// to the thermometer it holds up, its mercury nearly at the top.
constexpr std::array<std::string_view, 38> AboutRows = {
    "................................................",
    "................................................",
    "................................................",
    ".............Y......................KK..........",
    ".........Y...Y...Y.................KwwK.........",
    "..........Y.....Y..................KwwKK........",
    "............KKK....................KwwK.........",
    "...........KYYYK...................KwwKK........",
    "........YY.KYYYK.YY................KwwK.........",
    "...........KYYYK...................KRRKK........",
    "............KKK....................KRRK.........",
    "..........Y.....Y..................KRRKK........",
    ".........Y...Y.....................KRRK.........",
    "...................................KRRKK........",
    "...............KKKK....KKKK........KRRK.........",
    "..............KwwwwK..KwwwwK.......KRRKK........",
    "..............KwwKKK..KwwKKK.......KRRK.........",
    ".............KKwwKKKKKKwwKKKK......KRRKK........",
    "...........KKGGKKKKGGGGKKKKGGKK....KRRK.........",
    "..........KGGDDGGGGDGGGDGGGGDDGK...KRRKK........",
    "..........KGGDDGGGGGGGGGGGGGDDGK...KRRK.........",
    "..........KGGKGGGGGGGGGGGGGGKGGK..KKKKK.........",
    "..........KGGGKKKKKKKKKKKKKKGGGK.KGGGGGK........",
    "..........KGGGGKRRRRRRRRRRRKGGK..KKKKKGK........",
    "...........KGGGGKRRRRRRRRRKGGKK..KGGGGGK........",
    "............KGGGGKKKKKKKKKGGKGGKKKKKKGK.........",
    ".............KKGGGGGGGGGGGGKGGGGGGGGGK..........",
    ".............KGGKGGGGGGGGGGKKKKKKKKRRK..........",
    "............KGGGGKGGGGGGGGKGGGK..KRRRRK.........",
    "...........KGGDGGKGGGGGGGGKGDGGK.KRRRRK.........",
    "..........KGGDDGGKGGGGGGGGKGDDGK.KRRRRK.........",
    "..........KGGDDGKKGGGGGGGGKKDDGK..KKKK..........",
    "..........KKKKKKGKKKKKKKKKKGKKKK................",
    "...........SSSSKGKGKSSSSKGKGKSSSSSSSSS..........",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
};

constexpr std::array<ColourKey, 8> AboutKey = {{
    {'.', qRgb(255, 255, 255)}, // the white ground
    {'w', qRgb(255, 255, 255)}, // white inside an outline: eyes, the empty tube
    {'K', qRgb(0, 0, 0)},       // outlines
    {'G', qRgb(0, 255, 0)},     // the frog
    {'D', qRgb(0, 128, 0)},     // its spots
    {'Y', qRgb(255, 255, 0)},   // the sun
    {'R', qRgb(255, 0, 0)},     // mouth and mercury
    {'S', qRgb(128, 128, 128)}, // the shadow on the ground
}};

} // namespace

QImage drawAbout(int factor)
{
    const QImage grid = paintGrid(AboutRows, AboutKey);
    // Strokes stay two pixels of the design thick: each cell of the finer
    // drawing is still a 2 x 2 block, only there are more cells.
    const QImage drawing = factor == 1 ? grid : refined(grid, factor);
    return scaledUp(drawing, 2).convertToFormat(QImage::Format_RGB888);
}

} // namespace gradomat::picturegen

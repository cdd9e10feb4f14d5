#include "icon.h"

#include "pixelgrid.h"

#include <array>
#include <string_view>

namespace gradomat::picturegen {

namespace {

// Left: the letters T E M P. Middle: the thermometer, its tube white above
// and red below with a mark on every second row, its red bulb standing on the
// bottom edge. Right: the unit symbols, each degree sign a black ring with a
// white centre.
constexpr std::array<std::string_view, 32> IconRows = {
    "YYYYYYYYY....KKKKKKK...KKK..nnnn",
    "....Y........KWWWWWK...KWK.n....",
    "....Y........KWWWKKK...KKK.n....",
    "....Y........KWWWWWK.......n....",
    "....Y........KWWWKKK.......n....",
    "....Y........KWWWWWK.......n....",
    "....Y........KWWWKKK........nnnn",
    ".............KWWWWWK............",
    "GGGGGGGGG....KWWWKKK...KKK.ppppp",
    "G............KWWWWWK...KWK.p....",
    "G............KWWWKKK...KKK.p....",
    "GGGGGGG......KWWWWWK.......pppp.",
    "G............KRRRKKK.......p....",
    "G............KRRRRRK.......p....",
    "GGGGGGGGG....KRRRKKK.......p....",
    ".............KRRRRRK............",
    "C.......C....KRRRKKK...KKK.rrrr.",
    "CC.....CC....KRRRRRK...KWK.r...r",
    "C.C...C.C....KRRRKKK...KKK.r...r",
    "C..C.C..C....KRRRRRK.......rrrr.",
    "C...C...C....KRRRKKK.......r.r..",
    "C.......C....KRRRRRK.......r..r.",
    "C.......C....KRRRKKK.......r...r",
    "............KKRRRRRKK...........",
    "MMMMMMMM...KRRRRRRRRRK..........",
    "M.......M..KRRRRRRRRRK.....K...K",
    "M.......M..KRRRRRRRRRK.....K..K.",
    "M.......M..KRRRRRRRRRK.....K.K..",
    "MMMMMMMM...KRRRRRRRRRK.....KK...",
    "M..........KRRRRRRRRRK.....K.K..",
    "M...........KRRRRRRRK......K..K.",
    "M............KKKKKKK.......K...K",
};

constexpr std::array<ColourKey, 11> IconKey = {{
    {'.', qRgb(0, 128, 128)},   // teal background
    {'K', qRgb(0, 0, 0)},       // black: outlines, marks, rings, K
    {'W', qRgb(255, 255, 255)}, // white: empty tube, ring centres
    {'R', qRgb(255, 0, 0)},     // red: the column and the bulb
    {'Y', qRgb(255, 255, 0)},   // yellow T
    {'G', qRgb(0, 255, 0)},     // lime E
    {'C', qRgb(0, 255, 255)},   // aqua M
    {'M', qRgb(255, 0, 255)},   // fuchsia P
    {'n', qRgb(0, 0, 128)},     // navy C
    {'p', qRgb(128, 0, 128)},   // purple F
    {'r', qRgb(128, 0, 0)},     // maroon R
}};

} // namespace

QList<QRgb> standardPalette()
{
    return {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
}

QImage drawIcon()
{
    return toIndexed(paintGrid(IconRows, IconKey), standardPalette());
}

} // namespace gradomat::picturegen

#pragma once

// The main window as it is designed: where it opens, the size of its client
// area, and one row per control with everything that sets the control apart.
// Pixels at 96 dots per inch. Positions are relative to the client area, the
// part of the window below its menu bar, whose top-left corner is also the
// top-left corner of the background picture.

#include <QPoint>
#include <QRect>
#include <QStringView>

#include <array>
#include <cstddef>
#include <string_view>

namespace gradomat::windowdesign {

// The client area's top-left corner on the screen; the window opens there.
inline constexpr QPoint ClientOrigin{98, 123};

inline constexpr int ClientWidth = 171;
// The list of examples fills the strip from y 64 to 85 at the bottom of the
// client area; hiding the list cuts that strip off.
inline constexpr int ClientHeightWithExamples = 85;
inline constexpr int ClientHeightWithoutExamples = 64;

enum ControlKind {
    // A temperature field.
    Field,
    // A label written straight onto the picture.
    Label,
    // The list of examples.
    ExamplesList,
};

// How a control stands in one of the two views. A width or typing limit of 0
// leaves the control's own.
struct InView
{
    bool shown;
    int width = 0;
    int typingLimit = 0;
};

struct ControlDesign
{
    std::string_view name;
    ControlKind kind;
    // The box at start, in the Standard view.
    QRect box;
    // A label's text; the accessible name of a field or the list.
    QStringView text;
    Qt::Alignment alignment;
    // A label that sizes itself to its text keeps the edge its text is
    // aligned to; a centred one keeps its centre.
    bool sizedToText;
    InView standard;
    InView scientific;
};

// Widths and typing limits of the fields: the Celsius and Fahrenheit fields
// narrow in the Scientific view, the Kelvin and Rankine fields are always
// narrow.
inline constexpr InView Wide{true, 80, 12};
inline constexpr InView Narrow{true, 57, 8};
inline constexpr InView HiddenNarrow{false, 57, 8};
inline constexpr InView Shown{true};
inline constexpr InView Hidden{false};

// Every control, in the order it is created, which is also the order it is
// stacked in: the labels lie under the fields and the list.
//
// In the Scientific view the Kelvin and Rankine fields stand on the word
// captions. The captions are hidden there as well: in a font wider than the
// program's the end of "Fahrenheit" would show between the Rankine field and
// its symbol, and on a screen scaled by a fraction the first letters would
// shine through the fields' soft edges.
inline constexpr std::array<ControlDesign, 11> Controls{{
    // name,     kind,  box,               text,          alignment,        sized, Standard, Scientific
    {"lblCels",  Label, {72, 8, 11, 13},   u"\u00B0C",    Qt::AlignRight,   true,  Hidden, Shown},
    {"lblFahr",  Label, {72, 40, 10, 13},  u"\u00B0F",    Qt::AlignRight,   true,  Hidden, Shown},
    {"lblRank",  Label, {152, 40, 20, 13}, u"\u00B0R",    Qt::AlignHCenter, true,  Hidden, Shown},
    {"lblKelv",  Label, {160, 8, 7, 13},   u"K",          Qt::AlignLeft,    true,  Hidden, Shown},
    {"lblCels2", Label, {96, 8, 73, 17},   u"Celsius",    Qt::AlignLeft,    false, Shown,  Hidden},
    {"lblFahr2", Label, {96, 40, 73, 17},  u"Fahrenheit", Qt::AlignLeft,    false, Shown,  Hidden},
    {"txtCels",  Field, {8, 8, 80, 19},    u"Celsius",    Qt::AlignLeft,    false, Wide,   Narrow},
    {"txtFahr",  Field, {8, 40, 80, 19},   u"Fahrenheit", Qt::AlignLeft,    false, Wide,   Narrow},
    {"txtKelv",  Field, {96, 8, 57, 19},   u"Kelvin",     Qt::AlignLeft,    false, HiddenNarrow, Narrow},
    {"txtRank",  Field, {96, 40, 57, 19},  u"Rankine",    Qt::AlignLeft,    false, HiddenNarrow, Narrow},
    // One pixel wider than the client area: its right edge runs under the
    // frame. The examples options, not the views, show and hide it.
    {"ComboBox", ExamplesList, {0, 64, 172, 21}, u"Examples", Qt::AlignLeft, false, Shown, Shown},
}};

// The row of the control with that name; a name not in the table does not
// compile.
consteval std::size_t indexOf(std::string_view name)
{
    for (std::size_t i = 0; i < Controls.size(); ++i)
        if (Controls[i].name == name)
            return i;
    throw "no control of that name";
}

// A field's box is its box in the Standard view, where every control starts.
static_assert([] {
    for (const ControlDesign &control : Controls)
        if (control.kind == Field && control.box.width() != control.standard.width)
            return false;
    return true;
}());

} // namespace gradomat::windowdesign

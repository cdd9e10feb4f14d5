#pragma once

// The reference temperatures behind the list of examples. The texts are
// rounded reference values shown as stored: they are not computed by the
// conversion rules and need not agree with them (37 degrees Celsius is
// stored as 99 Fahrenheit, the rules give 98.6).

#include <array>
#include <string_view>

namespace gradomat {

struct ExampleEntry
{
    int index;
    std::string_view label;
    std::string_view celsius;
    std::string_view fahrenheit;
    std::string_view kelvin;
    std::string_view rankine;
};

// The first blank entry: choosing it empties the four fields. Every key press
// in a field selects it, so the first key press after an example starts from
// empty fields.
inline constexpr int BlankExample = 21;
// The second blank entry has no texts of its own; choosing it selects entry 0.
inline constexpr int BackToFirstExample = 22;

inline constexpr std::array<ExampleEntry, 23> ExampleTable{{
    // index, label,                 Celsius, Fahrenheit, Kelvin, Rankine
    {0,  "Absolute Zero",       "-273", "-460",  "0",    "0"},
    {1,  "Helium Freezes",      "-271", "-456",  "2",    "4"},
    {2,  "Oxygen Freezes",      "-183", "-297",  "90",   "162"},
    {3,  "CO2 Freezes",         "-78",  "-109",  "195",  "351"},
    {4,  "Water Freezes",       "0",    "32",    "273",  "492"},
    {5,  "Butter Melts",        "31",   "88",    "304",  "548"},
    {6,  "Blood Temperature",   "37",   "99",    "310",  "559"},
    {7,  "Water Boils",         "100",  "212",   "373",  "672"},
    {8,  "Sugar Melts",         "160",  "320",   "433",  "780"},
    {9,  "Lead Melts",          "327",  "621",   "600",  "1081"},
    {10, "Bright Coal Fire",    "600",  "1110",  "873",  "1570"},
    {11, "Metals Glow Dimly",   "700",  "1300",  "973",  "1760"},
    {12, "Metals Glow Red",     "900",  "1700",  "1175", "2100"},
    {13, "Gold Melts",          "1060", "1950",  "1340", "2400"},
    {14, "Metals Glow White",   "1300", "2400",  "1580", "2850"},
    {15, "Iron + Steel Melt",   "1500", "2730",  "1770", "3190"},
    {16, "Light Bulb Filament", "2500", "4500",  "2770", "4990"},
    {17, "Tungsten Melts",      "3380", "6110",  "3650", "6570"},
    {18, "Electric Arc",        "3500", "6300",  "3770", "6780"},
    {19, "Oxyacetylene Flame",  "4000", "7200",  "4260", "7680"},
    {20, "Surface of the Sun",  "6000", "10800", "6260", "11280"},
    {21, "",                    "",     "",      "",     ""},
    {22, "",                    "",     "",      "",     ""},
}};

// Each row stands at the position its index names.
static_assert([] {
    for (std::size_t i = 0; i < ExampleTable.size(); ++i)
        if (ExampleTable[i].index != static_cast<int>(i))
            return false;
    return true;
}());

} // namespace gradomat

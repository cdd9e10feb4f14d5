#pragma once

// The Options menu as one table: three pairs of items, exactly one item of
// each pair checked, the first at start. What an item sets and what a screen
// reader hears when it is chosen stand beside its caption; the menu, its
// handler and the pairs' descriptions for screen readers all read them here.

#include <array>
#include <cstddef>
#include <string_view>

namespace gradomat {

// What a pair of items sets in the window. The Integer mark sets nothing at
// once: each conversion reads it.
enum class OptionSetting { IntegerResults, ScientificView, ExamplesShown };

struct OptionChoice
{
    std::u16string_view caption; // "&" marks the access key
    bool setsOn;                 // the value the choice gives its pair's setting
    std::u16string_view announcement;
};

struct OptionPair
{
    OptionSetting setting;
    std::array<OptionChoice, 2> choices;
};

inline constexpr std::array<OptionPair, 3> OptionPairs{{
    {OptionSetting::IntegerResults,
     {{{u"&Floating Point", false, u"Floating Point results"},
       {u"&Integer", true, u"Integer results"}}}},
    {OptionSetting::ScientificView,
     {{{u"S&tandard", false, u"Standard view: Celsius and Fahrenheit"},
       {u"&Scientific", true, u"Scientific view: Celsius, Fahrenheit, Kelvin and Rankine"}}}},
    {OptionSetting::ExamplesShown,
     {{{u"Sho&w Examples", true, u"Examples shown"},
       {u"&Hide Examples", false, u"Examples hidden"}}}},
}};

// In the menu each pair takes three places: its two items and a separator,
// which the last pair leaves out. An item's index in the menu follows.
inline constexpr int PlacesPerPair = 3;
inline constexpr int OptionItemCount = int(OptionPairs.size()) * PlacesPerPair - 1;

constexpr int optionItemIndex(std::size_t pair, std::size_t choice)
{
    return int(pair) * PlacesPerPair + int(choice);
}

} // namespace gradomat

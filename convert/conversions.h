#pragma once

// One conversion rule per source scale. Each takes the text of the field the
// user typed into and gives the texts of the other three scales, in the order
// the window writes them.
//
// The offsets are the rounded whole numbers 273, 460 and 492, and each rule
// rounds an intermediate value to 15 digits by writing it as text and reading
// it back, so the four rules are deliberately not inverses of one another.

#include "numbertext.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gradomat {

inline constexpr double NineFifths = 9.0 / 5.0;
inline constexpr double FiveNinths = 5.0 / 9.0;

using ConvertedTexts = std::array<std::string, 3>;

// Each rule expects a text that IsNumericText accepts. It gives no texts
// (std::nullopt) when a result or an intermediate value leaves the range of
// a double: the caller treats that source text as not a number.

// Kelvin, Fahrenheit, Rankine.
std::optional<ConvertedTexts> ConvertFromCelsius(std::string_view celsius);
// Kelvin, Rankine, Celsius.
std::optional<ConvertedTexts> ConvertFromFahrenheit(std::string_view fahrenheit);
// Celsius, Rankine, Fahrenheit.
std::optional<ConvertedTexts> ConvertFromKelvin(std::string_view kelvin);
// Celsius, Kelvin, Fahrenheit.
std::optional<ConvertedTexts> ConvertFromRankine(std::string_view rankine);

} // namespace gradomat

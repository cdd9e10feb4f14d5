#pragma once

// A second reading of the engine's rules, as plain as it can be written and
// built from the C library alone, for the fuzz target to compare the engine
// against. It shares no code with the engine: the form of a number is matched
// directly, values are read with strtod and written with "%.15G", and each
// conversion line is written the way it reads. Where the two agree on
// arbitrary input, the engine neither accepts too much nor refuses too much,
// and every rule gives the texts its lines describe.
//
// strtod and snprintf follow the C locale, which a fuzz target never changes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oracle {

// Whether the whole text has the form of a decimal number: an optional sign,
// digits with at most one "." among them, and an optional exponent (E or e,
// an optional sign, one or more digits).
bool HasNumberForm(std::string_view text);

// A number: the form above, and a value within the range of a double.
bool IsNumericText(std::string_view text);

// The value of a text that IsNumericText accepts.
double TextToNumber(std::string_view text);

// x written with "%.15G", negative zero as "0". A value that is not finite, or
// whose 15-digit text names a number beyond the largest double, has no text.
std::optional<std::string> NumberToText(double x);

// The longest start of the text that has the form of a number; empty when
// the text does not start with one.
std::string_view NumberPrefix(std::string_view text);

// strtod's value of that start, 0 when there is none.
double LeadingNumber(std::string_view text);

using Texts = std::array<std::string, 3>;

// The four rules, for texts that IsNumericText accepts, each giving its three
// texts in the order of its lines, or none when a step of any line has no text.
std::optional<Texts> ConvertFromCelsius(std::string_view celsius);
std::optional<Texts> ConvertFromFahrenheit(std::string_view fahrenheit);
std::optional<Texts> ConvertFromKelvin(std::string_view kelvin);
std::optional<Texts> ConvertFromRankine(std::string_view rankine);

} // namespace oracle

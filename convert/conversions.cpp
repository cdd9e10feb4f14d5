#include "conversions.h"

#include <limits>

namespace gradomat {

namespace {

// Writes x as text and reads it back: rounds it to 15 significant digits.
// Every rule passes one intermediate value through here. A value that has no
// text (beyond the range of a double, or rounding past its top) becomes an
// infinity, never the 0 that reading an empty text would give.
double roundTrip(double x)
{
    const std::string text = NumberToText(x);
    if (text.empty())
        return std::numeric_limits<double>::infinity();
    return LeadingNumber(text);
}

std::optional<ConvertedTexts> asTexts(double first, double second, double third)
{
    ConvertedTexts texts{NumberToText(first), NumberToText(second), NumberToText(third)};
    for (const std::string &text : texts)
        if (text.empty())
            return std::nullopt;
    return texts;
}

} // namespace

// Each line below is evaluated left to right in doubles, so v * 9 / 5 is
// (v * 9) / 5, while v * NineFifths multiplies by the rounded quotient.

std::optional<ConvertedTexts> ConvertFromCelsius(std::string_view celsius)
{
    const double v = TextToNumber(celsius);
    const double kelvin = roundTrip(v + 273);
    const double fahrenheit = roundTrip(v * 9 / 5) + 32;
    const double rankine = roundTrip(v * 9 / 5) + 492;
    return asTexts(kelvin, fahrenheit, rankine);
}

std::optional<ConvertedTexts> ConvertFromFahrenheit(std::string_view fahrenheit)
{
    const double v = TextToNumber(fahrenheit);
    const double kelvin = roundTrip(v - 32) * FiveNinths + 273;
    const double rankine = roundTrip(v + 460);
    const double celsius = roundTrip(v - 32) * 5 / 9;
    return asTexts(kelvin, rankine, celsius);
}

std::optional<ConvertedTexts> ConvertFromKelvin(std::string_view kelvin)
{
    const double v = TextToNumber(kelvin);
    const double celsius = roundTrip(v - 273);
    const double rankine = roundTrip(v * 9 / 5);
    const double fahrenheit = roundTrip(v * NineFifths - 460);
    return asTexts(celsius, rankine, fahrenheit);
}

std::optional<ConvertedTexts> ConvertFromRankine(std::string_view rankine)
{
    const double v = TextToNumber(rankine);
    const double celsius = roundTrip(v * FiveNinths - 273);
    const double kelvin = roundTrip(v * 5 / 9);
    const double fahrenheit = roundTrip(v - 460);
    return asTexts(celsius, kelvin, fahrenheit);
}

} // namespace gradomat

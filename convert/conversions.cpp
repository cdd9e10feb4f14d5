#include "conversions.h"

#include <cmath>

namespace gradomat {

namespace {

// Writes x as text and reads it back: rounds it to 15 significant digits.
// Every rule passes one intermediate value through here. A value beyond the
// range of a double stays infinite, and so does one whose rounded text no
// longer fits a double (the largest double rounds up past it).
double roundTrip(double x)
{
    if (!std::isfinite(x))
        return x;
    return LeadingNumber(NumberToText(x));
}

std::optional<ConvertedTexts> asTexts(double first, double second, double third)
{
    if (!std::isfinite(first) || !std::isfinite(second) || !std::isfinite(third))
        return std::nullopt;
    return ConvertedTexts{NumberToText(first), NumberToText(second), NumberToText(third)};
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

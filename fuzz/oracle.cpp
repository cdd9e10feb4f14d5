#include "oracle.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oracle {

namespace {

bool isDigits(std::string_view part)
{
    if (part.empty())
        return false;
    for (char c : part)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string_view withoutSign(std::string_view part)
{
    if (!part.empty() && (part.front() == '+' || part.front() == '-'))
        part.remove_prefix(1);
    return part;
}

double strtodOf(std::string_view text)
{
    const std::string copy(text); // strtod needs the terminating null
    return std::strtod(copy.c_str(), nullptr);
}

} // namespace

bool HasNumberForm(std::string_view text)
{
    text = withoutSign(text);
    const std::size_t mark = text.find_first_of("Ee");
    if (mark != std::string_view::npos && !isDigits(withoutSign(text.substr(mark + 1))))
        return false;

    const std::string_view mantissa = text.substr(0, mark);
    const std::size_t point = mantissa.find('.');
    if (point == std::string_view::npos)
        return isDigits(mantissa);
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = mantissa.substr(point + 1);
    return (isDigits(whole) || whole.empty()) && (isDigits(fraction) || fraction.empty())
        && !(whole.empty() && fraction.empty());
}

bool IsNumericText(std::string_view text)
{
    return HasNumberForm(text) && std::isfinite(strtodOf(text));
}

double TextToNumber(std::string_view text)
{
    return strtodOf(text);
}

std::optional<std::string> NumberToText(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    if (x == 0.0)
        return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.15G", x);
    if (!std::isfinite(strtodOf(text)))
        return std::nullopt;
    return text;
}

// strtod reads the longest start of a text that has the form of a decimal
// number, but it also skips leading blanks and reads hexadecimal, "inf" and
// "nan". Shown only the characters a decimal number is made of, it reads
// exactly the number.
std::string_view NumberPrefix(std::string_view text)
{
    const std::string candidate(text.substr(0, text.find_first_not_of("0123456789.+-Ee")));
    char *end = nullptr;
    std::strtod(candidate.c_str(), &end);
    return text.substr(0, static_cast<std::size_t>(end - candidate.c_str()));
}

double LeadingNumber(std::string_view text)
{
    return strtodOf(NumberPrefix(text));
}

namespace {

inline constexpr double NineFifths = 9.0 / 5.0;
inline constexpr double FiveNinths = 5.0 / 9.0;

// Thrown by N when its value has no text: the rule then gives no texts at all.
struct NoText
{
};

std::string N(double x)
{
    std::optional<std::string> text = NumberToText(x);
    if (!text)
        throw NoText{};
    return *text;
}

double L(const std::string &text)
{
    return LeadingNumber(text);
}

} // namespace

// Each line as it reads, evaluated left to right in doubles.

std::optional<Texts> ConvertFromCelsius(std::string_view celsius)
{
    const double v = TextToNumber(celsius);
    try {
        return Texts{N(L(N(v + 273))),
                     N(L(N(v * 9 / 5)) + 32),
                     N(L(N(v * 9 / 5)) + 492)};
    } catch (const NoText &) {
        return std::nullopt;
    }
}

std::optional<Texts> ConvertFromFahrenheit(std::string_view fahrenheit)
{
    const double v = TextToNumber(fahrenheit);
    try {
        return Texts{N(L(N(v - 32)) * FiveNinths + 273),
                     N(L(N(v + 460))),
                     N(L(N(v - 32)) * 5 / 9)};
    } catch (const NoText &) {
        return std::nullopt;
    }
}

std::optional<Texts> ConvertFromKelvin(std::string_view kelvin)
{
    const double v = TextToNumber(kelvin);
    try {
        return Texts{N(L(N(v - 273))),
                     N(L(N(v * 9 / 5))),
                     N(L(N(v * NineFifths - 460)))};
    } catch (const NoText &) {
        return std::nullopt;
    }
}

std::optional<Texts> ConvertFromRankine(std::string_view rankine)
{
    const double v = TextToNumber(rankine);
    try {
        return Texts{N(L(N(v * FiveNinths - 273))),
                     N(L(N(v * 5 / 9))),
                     N(L(N(v - 460)))};
    } catch (const NoText &) {
        return std::nullopt;
    }
}

} // namespace oracle

#include "numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace gradomat {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The extent of a decimal number at the start of a text, as its parts.
struct NumberScan
{
    bool negative = false;
    std::size_t magnitudeBegin = 0; // first digit or "." after the sign
    std::size_t end = 0;            // one past the number's last character
    bool hasDigits = false;         // at least one digit before the exponent
};

// Reads an optional sign, digits with at most one ".", and an exponent when
// "E" or "e" is followed by digits (an optional sign between). Stops at the
// first character that cannot continue the number.
NumberScan scanNumber(std::string_view text)
{
    NumberScan scan;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        scan.negative = text[i] == '-';
        ++i;
    }
    scan.magnitudeBegin = i;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            scan.hasDigits = true;
        else if (text[i] == '.' && !seenPoint)
            seenPoint = true;
        else
            break;
    }
    if (!scan.hasDigits) {
        scan.end = 0;
        return scan;
    }
    scan.end = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            scan.end = j;
        }
    }
    return scan;
}

// Whether a decimal text whose value does not fit a double is too large
// rather than too small: its first significant digit stands at or above the
// units place once the exponent is applied.
bool isOverflow(std::string_view magnitude)
{
    long long exponent = 0;
    const std::size_t mark = magnitude.find_first_of("Ee");
    if (mark != std::string_view::npos) {
        std::string_view digits = magnitude.substr(mark + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (char c : digits) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 1'000'000'000)
                break; // far beyond any double either way
        }
        if (negative)
            exponent = -exponent;
        magnitude = magnitude.substr(0, mark);
    }
    const std::size_t point = std::min(magnitude.find('.'), magnitude.size());
    const std::size_t firstSignificant = magnitude.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos)
        return false;
    const long long position = firstSignificant < point
        ? static_cast<long long>(point - firstSignificant - 1)
        : -static_cast<long long>(firstSignificant - point);
    return position + exponent >= 0;
}

// The value of the scanned number. Beyond the range of a double it gives an
// infinity of the number's sign; below it, zero of that sign.
double valueOf(std::string_view text, const NumberScan &scan)
{
    const std::string_view magnitude =
        text.substr(scan.magnitudeBegin, scan.end - scan.magnitudeBegin);
    double value = 0.0;
    const auto [last, error] = std::from_chars(
        magnitude.data(), magnitude.data() + magnitude.size(), value,
        std::chars_format::general);
    (void)last;
    if (error == std::errc::result_out_of_range)
        value = isOverflow(magnitude) ? std::numeric_limits<double>::infinity() : 0.0;
    return scan.negative ? -value : value;
}

} // namespace

bool IsNumericText(std::string_view text)
{
    const NumberScan scan = scanNumber(text);
    return scan.hasDigits && scan.end == text.size()
        && std::isfinite(valueOf(text, scan));
}

double TextToNumber(std::string_view text)
{
    if (!IsNumericText(text))
        return 0.0;
    return valueOf(text, scanNumber(text));
}

std::string NumberToText(double x)
{
    if (!std::isfinite(x))
        return {};
    if (x == 0.0)
        return "0"; // negative zero too: a field never shows "-0"

    // Round to 15 significant digits once, in scientific form: "d.dddddddddddddde±x".
    char scientific[32];
    const auto written = std::to_chars(std::begin(scientific), std::end(scientific), x,
                                       std::chars_format::scientific, 14);
    const std::string_view rounded(scientific, static_cast<std::size_t>(written.ptr - scientific));

    const bool negative = rounded.front() == '-';
    const std::size_t mantissaBegin = negative ? 1 : 0;
    const std::size_t exponentMark = rounded.find('e');
    int exponent = 0;
    std::from_chars(rounded.data() + exponentMark + (rounded[exponentMark + 1] == '+' ? 2 : 1),
                    rounded.data() + rounded.size(), exponent);

    // The 15 significant digits without the point, trailing zeros dropped.
    std::string digits;
    digits.reserve(15);
    for (std::size_t i = mantissaBegin; i < exponentMark; ++i)
        if (rounded[i] != '.')
            digits.push_back(rounded[i]);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    text.reserve(24);
    if (negative)
        text.push_back('-');

    // Plain decimals for magnitudes from 1E-04 up to, not including, 1E+15:
    // the same bounds as C's %G at this precision, which keeps small
    // everyday fractions readable and turns long runs of zeros into an exponent.
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else {
            const std::size_t integral = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integral) {
                text += digits;
                text.append(integral - digits.size(), '0');
            } else {
                text.append(digits, 0, integral);
                text.push_back('.');
                text.append(digits, integral);
            }
        }
        return text;
    }

    text.push_back(digits.front());
    if (digits.size() > 1) {
        text.push_back('.');
        text.append(digits, 1);
    }
    text.push_back('E');
    text.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        text.push_back('0');
    text += std::to_string(magnitude);

    // The doubles closest to the top of the range round up past it: their
    // 15-digit text would name a number no double holds, and reading it
    // back would overflow. Such a value has no text, like an infinity.
    if (exponent >= 308 && !std::isfinite(LeadingNumber(text)))
        return {};
    return text;
}

double LeadingNumber(std::string_view text)
{
    const NumberScan scan = scanNumber(text);
    if (!scan.hasDigits)
        return 0.0;
    return valueOf(text, scan);
}

double FloorNumber(double x)
{
    return std::floor(x);
}

std::string FloorText(std::string_view text)
{
    return NumberToText(FloorNumber(TextToNumber(text)));
}

} // namespace gradomat

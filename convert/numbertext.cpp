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

// A finite, non-zero double rounded to 15 significant decimal digits.
struct RoundedDecimal
{
    char digits[17];     // significant digits, no trailing zeros
    std::size_t count = 0;
    int exponent = 0;    // power of ten of the first digit
};

// Reads the digits and the exponent of to_chars' scientific form, "-d.ddde+x";
// the sign is left to the caller.
RoundedDecimal fromScientific(const char *begin, const char *end)
{
    RoundedDecimal rounded;
    const char *p = begin;
    if (*p == '-')
        ++p;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            rounded.digits[rounded.count++] = *p;
    while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0')
        --rounded.count;
    ++p; // past the 'e'
    if (*p == '+')
        ++p;
    std::from_chars(p, end, rounded.exponent);
    return rounded;
}

RoundedDecimal roundTo15Digits(double x)
{
    char scientific[32];
    // The shortest digits that identify x are usually few. When there are
    // 15 or fewer they are exactly what rounding x to 15 digits gives, since
    // every decimal of 15 digits survives the trip through a double of full
    // precision (not through a subnormal one, which the slow way handles).
    auto written = std::to_chars(std::begin(scientific), std::end(scientific), x,
                                 std::chars_format::scientific);
    RoundedDecimal rounded = fromScientific(scientific, written.ptr);
    if (rounded.count <= 15 && std::isnormal(x))
        return rounded;
    written = std::to_chars(std::begin(scientific), std::end(scientific), x,
                            std::chars_format::scientific, 14);
    return fromScientific(scientific, written.ptr);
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

    const RoundedDecimal rounded = roundTo15Digits(x);
    const std::string_view digits(rounded.digits, rounded.count);
    const int exponent = rounded.exponent;

    char text[32];
    char *out = text;
    if (x < 0)
        *out++ = '-';

    // Plain decimals for magnitudes from 1E-04 up to, not including, 1E+15:
    // the same bounds as C's %G at this precision, which keeps small
    // everyday fractions readable and turns long runs of zeros into an exponent.
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -exponent - 1, '0');
            out = std::copy(digits.begin(), digits.end(), out);
        } else {
            const std::size_t integral = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integral) {
                out = std::copy(digits.begin(), digits.end(), out);
                out = std::fill_n(out, integral - digits.size(), '0');
            } else {
                out = std::copy_n(digits.begin(), integral, out);
                *out++ = '.';
                out = std::copy(digits.begin() + integral, digits.end(), out);
            }
        }
        return std::string(text, out);
    }

    *out++ = digits.front();
    if (digits.size() > 1) {
        *out++ = '.';
        out = std::copy(digits.begin() + 1, digits.end(), out);
    }
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        *out++ = '0';
    out = std::to_chars(out, std::end(text), magnitude).ptr;
    std::string written(text, out);

    // The doubles closest to the top of the range round up past it: their
    // 15-digit text would name a number no double holds, and reading it
    // back would overflow. Such a value has no text, like an infinity.
    if (exponent >= 308 && !std::isfinite(LeadingNumber(written)))
        return {};
    return written;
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

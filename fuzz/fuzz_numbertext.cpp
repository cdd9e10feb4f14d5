// Fuzzes the text rules with arbitrary bytes, checking what the program
// relies on, not just that nothing crashes:
//  - a text IsNumericText accepts reads as the same finite value that the C
//    library's strtod gives in the "C" locale, and any other text reads as 0;
//  - the bytes taken as a double x: NumberToText(x) is either empty (no
//    text for x) or a text IsNumericText accepts, with no comma and no letter
//    but E, equal to C's "%.15G" (negative zero aside), which LeadingNumber
//    and TextToNumber read back as the value the text shows;
//  - every conversion rule, given a numeric text, gives three numeric texts
//    or none.

#include "conversions.h"
#include "numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char *what, std::string_view subject)
{
    if (condition)
        return;
    std::fprintf(stderr, "Broken: %s for \"%.*s\"\n", what, static_cast<int>(subject.size()),
                 subject.data());
    std::abort();
}

double strtodWhole(const std::string &text, bool &whole)
{
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    whole = end == text.c_str() + text.size();
    return value;
}

bool sameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void checkText(const std::string &text)
{
    const bool numeric = gradomat::IsNumericText(text);
    const double value = gradomat::TextToNumber(text);
    if (!numeric) {
        check(value == 0.0, "TextToNumber of a non-numeric text is not 0", text);
        return;
    }
    check(std::isfinite(value), "a numeric text reads as a non-finite value", text);
    bool whole = false;
    const double reference = strtodWhole(text, whole);
    check(whole && sameValue(value, reference), "TextToNumber differs from strtod", text);
    check(gradomat::LeadingNumber(text) == value, "LeadingNumber differs from TextToNumber", text);

    for (auto rule : {gradomat::ConvertFromCelsius, gradomat::ConvertFromFahrenheit,
                      gradomat::ConvertFromKelvin, gradomat::ConvertFromRankine}) {
        if (const auto results = rule(text))
            for (const std::string &result : *results)
                check(gradomat::IsNumericText(result), "a rule wrote a non-numeric text", text);
    }
}

void checkNumber(double x, std::string_view bytes)
{
    const std::string text = gradomat::NumberToText(x);
    if (text.empty()) {
        check(!std::isfinite(x) || std::fabs(x) > 1.79769313486231e308,
              "no text for an ordinary number", bytes);
        return;
    }
    check(gradomat::IsNumericText(text), "NumberToText wrote a non-numeric text", text);
    for (char c : text)
        check((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E',
              "NumberToText wrote a stray character", text);

    char reference[64];
    std::snprintf(reference, sizeof reference, "%.15G", x);
    if (x == 0.0)
        check(text == "0", "zero is not written 0", text);
    else
        check(text == reference, "NumberToText differs from %.15G", text);

    bool whole = false;
    const double shown = strtodWhole(text, whole);
    check(gradomat::LeadingNumber(text) == shown, "LeadingNumber misreads a written text", text);
    check(gradomat::TextToNumber(text) == shown, "TextToNumber misreads a written text", text);
    check(gradomat::NumberToText(shown) == text, "a written text does not write itself again", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    checkText(text);

    if (size >= sizeof(double)) {
        double x = 0.0;
        std::memcpy(&x, data, sizeof x);
        checkNumber(x, text);
    }
    // The text's own leading number, written again, must survive the same checks.
    checkNumber(gradomat::LeadingNumber(text), text);
    return 0;
}

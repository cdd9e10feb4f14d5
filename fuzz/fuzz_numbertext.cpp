// Fuzzes the engine with arbitrary bytes and compares everything it gives
// with the plain reading of its rules in oracle.h:
//  - the bytes as a text: IsNumericText accepts exactly the texts of the
//    form of a number within the range of a double, TextToNumber reads them
//    as strtod does and every other text as 0, LeadingNumber reads any text's
//    number-shaped start as strtod does, and FloorText floors what the text
//    shows;
//  - the bytes taken as a double x: NumberToText(x) is "%.15G" (or no text
//    where x has none), FloorNumber(x) is floor(x), and the written text reads
//    back as the value it shows;
//  - every numeric text met on the way, as the source of each of the four
//    rules: the same three texts as the rule's lines give, or none when they
//    give none.

#include "conversions.h"
#include "numbertext.h"
#include "oracle.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

bool sameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::string describe(const std::optional<gradomat::ConvertedTexts> &texts)
{
    if (!texts)
        return "no texts";
    return (*texts)[0] + " " + (*texts)[1] + " " + (*texts)[2];
}

void checkRules(const std::string &text)
{
    using EngineRule = std::optional<gradomat::ConvertedTexts> (*)(std::string_view);
    using OracleRule = std::optional<oracle::Texts> (*)(std::string_view);
    struct Rule
    {
        const char *name;
        EngineRule engine;
        OracleRule oracle;
    };
    static constexpr Rule rules[] = {
        {"ConvertFromCelsius", gradomat::ConvertFromCelsius, oracle::ConvertFromCelsius},
        {"ConvertFromFahrenheit", gradomat::ConvertFromFahrenheit, oracle::ConvertFromFahrenheit},
        {"ConvertFromKelvin", gradomat::ConvertFromKelvin, oracle::ConvertFromKelvin},
        {"ConvertFromRankine", gradomat::ConvertFromRankine, oracle::ConvertFromRankine},
    };
    for (const Rule &rule : rules) {
        const std::optional<gradomat::ConvertedTexts> given = rule.engine(text);
        const std::optional<oracle::Texts> expected = rule.oracle(text);
        if (given == expected)
            continue;
        std::fprintf(stderr, "%s gives %s, its lines give %s\n", rule.name, describe(given).c_str(),
                     describe(expected).c_str());
        check(false, "a rule differs from its lines", text);
    }
}

void checkText(const std::string &text)
{
    const bool numeric = oracle::IsNumericText(text);
    if (numeric)
        check(gradomat::IsNumericText(text), "IsNumericText refuses a number", text);
    else
        check(!gradomat::IsNumericText(text), "IsNumericText accepts what is not a number", text);

    const double value = numeric ? oracle::TextToNumber(text) : 0.0;
    check(gradomat::TextToNumber(text) == value, "TextToNumber differs from strtod", text);
    check(gradomat::FloorText(text) == oracle::NumberToText(std::floor(value)).value_or(""),
          "FloorText differs from floor", text);

    // The oracle's two readings of a number's form must agree with each other.
    const std::string_view prefix = oracle::NumberPrefix(text);
    check(prefix.empty() || oracle::HasNumberForm(prefix), "the oracle's prefix is no number", text);
    check(!oracle::HasNumberForm(text) || prefix == text, "the oracle's prefix is short", text);
    check(sameValue(gradomat::LeadingNumber(text), oracle::LeadingNumber(text)),
          "LeadingNumber differs from strtod of the number-shaped start", text);

    if (numeric)
        checkRules(text);
}

void checkNumber(double x, std::string_view bytes)
{
    check(sameValue(gradomat::FloorNumber(x), std::floor(x)), "FloorNumber differs from floor",
          bytes);

    const std::string text = gradomat::NumberToText(x);
    const std::optional<std::string> expected = oracle::NumberToText(x);
    if (!expected) {
        check(text.empty(), "NumberToText writes a value that has no text", text);
        return;
    }
    check(text == *expected, "NumberToText differs from %.15G", text);

    check(oracle::IsNumericText(text), "NumberToText wrote a text that is not a number", text);
    const double shown = oracle::TextToNumber(text);
    check(gradomat::LeadingNumber(text) == shown, "LeadingNumber misreads a written text", text);
    check(gradomat::TextToNumber(text) == shown, "TextToNumber misreads a written text", text);
    check(gradomat::NumberToText(shown) == text, "a written text does not write itself again", text);
    checkRules(text);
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

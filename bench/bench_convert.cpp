// Times the engine's text rules against the obvious C-library way of doing
// the same (snprintf "%.15G" and strtod), and each conversion rule.
//
// Run: build/bench/bench_convert --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "conversions.h"
#include "numbertext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Values of the kind the program writes: results of everyday conversions,
// long repeating fractions at 15 digits and at full precision, and the odd
// exponent form.
const std::array<double, 10> kValues{310.0, 98.6, -17.7777777777778, 255.222222222222,
                                     0.333333333333371, -460.0, 1.5e20, 6260.0,
                                     100.0 / 3, 492.0 * 5 / 9};

std::array<std::string, kValues.size()> writtenTexts()
{
    std::array<std::string, kValues.size()> texts;
    for (std::size_t i = 0; i < kValues.size(); ++i)
        texts[i] = gradomat::NumberToText(kValues[i]);
    return texts;
}

const std::array<std::string, kValues.size()> kTexts = writtenTexts();

// The baseline: what a straightforward program would write and read.
std::string snprintfNumberToText(double x)
{
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15G", x);
    return std::string(buffer, static_cast<std::size_t>(length));
}

double strtodLeadingNumber(const std::string &text)
{
    return std::strtod(text.c_str(), nullptr);
}

void NumberToText(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(gradomat::NumberToText(kValues[i++ % kValues.size()]));
}
BENCHMARK(NumberToText);

void NumberToText_snprintf(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(snprintfNumberToText(kValues[i++ % kValues.size()]));
}
BENCHMARK(NumberToText_snprintf);

void LeadingNumber(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(gradomat::LeadingNumber(kTexts[i++ % kTexts.size()]));
}
BENCHMARK(LeadingNumber);

void LeadingNumber_strtod(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(strtodLeadingNumber(kTexts[i++ % kTexts.size()]));
}
BENCHMARK(LeadingNumber_strtod);

template <auto Rule>
void Convert(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Rule(kTexts[i++ % kTexts.size()]));
}
BENCHMARK(Convert<gradomat::ConvertFromCelsius>)->Name("ConvertFromCelsius");
BENCHMARK(Convert<gradomat::ConvertFromFahrenheit>)->Name("ConvertFromFahrenheit");
BENCHMARK(Convert<gradomat::ConvertFromKelvin>)->Name("ConvertFromKelvin");
BENCHMARK(Convert<gradomat::ConvertFromRankine>)->Name("ConvertFromRankine");

} // namespace

BENCHMARK_MAIN();

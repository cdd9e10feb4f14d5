#pragma once

#include <cmath>
#include <cstdint>

// Randomness for the pictures, fixed by our own arithmetic: the same numbers
// on every machine and library version, so the pictures come out byte for
// byte the same on every run.
namespace gradomat::picturegen {

// A well-mixing 32-bit integer hash (xor-shift-multiply rounds).
constexpr std::uint32_t mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The value in [0, 1) at a lattice point of one noise layer.
constexpr double latticeValue(int ix, int iy, std::uint32_t layer)
{
    std::uint32_t h = mix(static_cast<std::uint32_t>(ix) * 0x9e3779b9U ^ layer);
    h = mix(h ^ static_cast<std::uint32_t>(iy) * 0x85ebca6bU);
    return static_cast<double>(h >> 8) / 16777216.0;
}

constexpr double smootherStep(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Value noise: lattice values blended smoothly in between, range [0, 1).
inline double valueNoise(double x, double y, std::uint32_t layer)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = smootherStep(x - fx);
    const double ty = smootherStep(y - fy);
    const double top = latticeValue(ix, iy, layer) * (1 - tx) + latticeValue(ix + 1, iy, layer) * tx;
    const double bottom = latticeValue(ix, iy + 1, layer) * (1 - tx) + latticeValue(ix + 1, iy + 1, layer) * tx;
    return top * (1 - ty) + bottom * ty;
}

// Fractal noise: octaves of value noise, each twice as fine and half as
// strong as the one before, scaled back to [0, 1).
inline double fractalNoise(double x, double y, int octaves, std::uint32_t layer)
{
    double sum = 0;
    double amplitude = 1;
    double total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * valueNoise(x, y, layer + 101U * static_cast<std::uint32_t>(octave));
        total += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / total;
}

// A small sequence generator (splitmix64) for choices such as where a
// scattered pixel goes.
class Sequence
{
public:
    explicit Sequence(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A whole number in [0, bound), bound small.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t m_state;
};

} // namespace gradomat::picturegen

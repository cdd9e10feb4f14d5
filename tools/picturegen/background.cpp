#include "background.h"

#include "noise.h"

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace gradomat::picturegen {

namespace {

constexpr int Width = 173;
constexpr int Height = 67;
constexpr QRgb FrameGrey = qRgb(0xBD, 0xBD, 0xBD);
constexpr int ScatteredGreys = 12;

// The sky's colours, deep blue to cloud white. Each channel is a 5-bit level
// widened to 8 bits, as in photographs reduced to a few colours; the list
// holds the medium sky blues, the pale blues and the cloud whites the
// picture is known by, and the frame grey makes the 41st colour.
constexpr std::array<QRgb, 40> SkyColours = {
    0xff73b5de, 0xffa5c6de, 0xff63a5ce, 0xff63a5d6, 0xff6ba5d6, 0xff6badd6,
    0xff73add6, 0xff73adde, 0xff7badde, 0xff7bb5de, 0xff84b5de, 0xff8cb5de,
    0xff94b5d6, 0xff8cbdde, 0xff94bdde, 0xff9cbdde, 0xffa5bdd6, 0xff9cc6e7,
    0xffa5c6e7, 0xffadc6e7, 0xffb5c6de, 0xffadcee7, 0xffb5cee7, 0xffbdcee7,
    0xffc6cee7, 0xffbdd6ef, 0xffc6d6ef, 0xffced6ef, 0xffcedeef, 0xffd6deef,
    0xffd6e7f7, 0xffdee7f7, 0xffe7e7f7, 0xffe7eff7, 0xffefeff7, 0xffeff7f7,
    0xfff7f7f7, 0xfff7fff7, 0xffffffff, 0xff84bdde,
};

struct Colour
{
    double r = 0, g = 0, b = 0;
};

Colour fromRgb(QRgb rgb)
{
    return {double(qRed(rgb)), double(qGreen(rgb)), double(qBlue(rgb))};
}

Colour mixed(const Colour &a, const Colour &b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double clamped(double v, double low = 0, double high = 1)
{
    return std::clamp(v, low, high);
}

double smoothStep(double edge0, double edge1, double x)
{
    const double t = clamped((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// 1 at the centre, falling smoothly to 0 at distance 1 and beyond.
double bump(double distance)
{
    const double d2 = distance * distance;
    return d2 >= 1 ? 0 : (1 - d2) * (1 - d2);
}

double ellipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    const double d2 = dx * dx + dy * dy;
    return d2 >= 1 ? 0 : (1 - d2) * (1 - d2);
}

// Where the clouds lie and how thick they may grow there (0 open sky, 1 a
// solid bank); the fractal noise then breaks each region into fleece.
double cloudCover(double x, double y)
{
    // The broad band: from the left edge 4 to 12 rows down, sweeping right
    // and slightly down to the middle, thickest from 40 to 90 across.
    const double along = clamped(x / 90.0);
    const double bandCentre = 8 + 10 * along;
    const double bandHalf = 7.5 + 5.5 * along;
    const double bandStrength = (0.85 + 0.3 * bump((x - 65) / 40)) * (1 - smoothStep(98, 128, x));
    const double band = bandStrength * bump((y - bandCentre) / bandHalf);

    // Bright cloud along the top edge in the right half.
    const double top = 1.0 * smoothStep(82, 104, x) * bump(y / 15.0);

    // The separate puff right of centre.
    const double puff = 1.1 * ellipse(x, y, 130, 28, 19, 8);

    // A looser, fainter band lower down, broken along its length.
    const double loose = 0.62 * bump((y - 36) / 5.5) * smoothStep(0.3, 0.65, fractalNoise(x / 14.0, 3.7, 2, 0x51U));

    // The small cloud low down left of centre.
    const double small = 1.0 * ellipse(x, y, 56, 54, 12, 5);

    const double open = (1 - band) * (1 - top) * (1 - puff) * (1 - loose) * (1 - small);
    return 1 - open;
}

// Thin pale streaks in the open lower sky.
double wisps(double x, double y)
{
    const double streak = fractalNoise(x / 34.0, y / 1.6, 3, 0x77U);
    return smoothStep(44, 50, y) * 0.55 * smoothStep(0.56, 0.74, streak);
}

// What the camera saw, before the reduction to a few colours.
struct SkyField
{
    std::vector<Colour> colour;
};

double cloudDensity(double x, double y)
{
    // Noise stretched sideways: fair-weather cloud lies in flat rolls.
    const double fleece = (fractalNoise(x / 15.0, y / 6.5, 5, 0x1234U) - 0.5) / 0.12;
    return cloudCover(x, y) * 2.8 + 0.5 * fleece - 0.85;
}

// The sky photographed with factor x factor pixels to each pixel of the
// design: every pixel samples the same scene at its own centre, so a finer
// picture shows the fleece in finer detail rather than larger blocks.
SkyField photograph(double brightness, int factor = 1)
{
    const Colour skyHigh = fromRgb(0xff72aedc);
    const Colour skyDeep = fromRgb(0xff62a4d2);
    const Colour cloudShade = fromRgb(0xffa2bcd8);
    const Colour cloudLit = fromRgb(0xfffcfefc);
    const Colour haze = fromRgb(0xff98c0e0);

    const int width = Width * factor;
    const int height = Height * factor;
    SkyField field;
    field.colour.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // At factor 1 these are the pixel's own coordinates, exactly.
            const double x = (column + 0.5) / factor - 0.5;
            const double y = (row + 0.5) / factor - 0.5;
            const double density = cloudDensity(x, y);
            // A veil of thin cloud softens every edge before the cloud proper.
            const double amount = 0.4 * smoothStep(-0.55, 0.15, density) + 0.6 * smoothStep(0.0, 0.75, density);
            // Sunlight from above: cloud is brightest where the cloud above
            // it is thin, and greyer on its underside.
            const double above = cloudDensity(x, y - 2.0);
            const double below = cloudDensity(x, y + 2.0);
            const double texture = (fractalNoise(x / 5.0, y / 3.0, 3, 0x4321U) - 0.5) / 0.15;
            const double light = clamped(0.5 + 0.35 * (density - 0.4) + 0.2 * (below - above) + 0.12 * texture);
            const Colour cloud = mixed(cloudShade, cloudLit, light);

            const double deep = clamped(0.25 + 0.75 * smoothStep(36, 60, y)
                                        + 0.6 * (fractalNoise(x / 40.0, y / 25.0, 2, 0x99U) - 0.5));
            Colour sky = mixed(skyHigh, skyDeep, deep);
            // Haze lies unevenly: the open sky shades from clear to milky.
            const double milky = clamped(0.7 + 0.6 * (fractalNoise(x / 26.0, y / 10.0, 2, 0xabU) - 0.5) / 0.15, 0, 1.4);
            sky = mixed(sky, haze, clamped(brightness * milky * (1 - 0.9 * deep) + 0.5 * cloudCover(x, y) + wisps(x, y)));

            field.colour[row * width + column] = mixed(sky, cloud, amount);
        }
    return field;
}

double distance2(const Colour &a, const Colour &b)
{
    const double dr = a.r - b.r;
    const double dg = a.g - b.g;
    const double db = a.b - b.b;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

int nearest(const Colour &c, const std::vector<Colour> &palette)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(palette.size()); ++i)
        if (distance2(c, palette[i]) < distance2(c, palette[best]))
            best = i;
    return best;
}

// Reduces the photograph to the sky colours with a light error diffusion,
// running left to right and back, so gradients grain like a scanned print
// rather than step into bands.
std::vector<int> reduced(const SkyField &field, const std::vector<Colour> &palette, int factor = 1)
{
    const int width = Width * factor;
    const int height = Height * factor;
    constexpr double Diffusion = 0.55;
    std::vector<Colour> work = field.colour;
    std::vector<int> index(work.size());
    for (int y = 0; y < height; ++y) {
        const bool leftward = y % 2 == 1;
        for (int step = 0; step < width; ++step) {
            const int x = leftward ? width - 1 - step : step;
            const int dir = leftward ? -1 : 1;
            const Colour want = work[y * width + x];
            const int chosen = nearest(want, palette);
            index[y * width + x] = chosen;
            const Colour error = {(want.r - palette[chosen].r) * Diffusion,
                                  (want.g - palette[chosen].g) * Diffusion,
                                  (want.b - palette[chosen].b) * Diffusion};
            auto spread = [&](int dx, int dy, double weight) {
                const int nx = x + dx * dir;
                const int ny = y + dy;
                if (nx < 0 || nx >= width || ny >= height)
                    return;
                Colour &c = work[ny * width + nx];
                c.r += error.r * weight;
                c.g += error.g * weight;
                c.b += error.b * weight;
            };
            spread(1, 0, 7.0 / 16);
            spread(-1, 1, 3.0 / 16);
            spread(0, 1, 5.0 / 16);
            spread(1, 1, 1.0 / 16);
        }
    }
    return index;
}

// A rare colour that the reduction happened not to pick is given to the
// pixel that wanted it most, taken from a colour that many pixels share.
void useEveryColour(std::vector<int> &index, const SkyField &field, const std::vector<Colour> &palette)
{
    // Index palette.size() is the frame, which no sky colour may take.
    std::vector<int> users(palette.size() + 1, 0);
    for (const int i : index)
        ++users[i];
    for (int entry = 0; entry < static_cast<int>(palette.size()); ++entry) {
        if (users[entry] > 0)
            continue;
        int best = -1;
        for (int i = 0; i < static_cast<int>(index.size()); ++i) {
            if (users[index[i]] < 2 || index[i] == static_cast<int>(palette.size()))
                continue;
            if (best < 0 || distance2(field.colour[i], palette[entry]) < distance2(field.colour[best], palette[entry]))
                best = i;
        }
        --users[index[best]];
        index[best] = entry;
        ++users[entry];
    }
}

Colour averageOf(const std::vector<int> &index, const std::vector<Colour> &palette)
{
    Colour sum;
    for (const int i : index) {
        sum.r += palette[i].r;
        sum.g += palette[i].g;
        sum.b += palette[i].b;
    }
    const double n = static_cast<double>(index.size());
    return {sum.r / n, sum.g / n, sum.b / n};
}

void reportAverage(const QImage &image, const char *name)
{
    double r = 0, g = 0, b = 0;
    std::vector<bool> used(256, false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            r += qRed(rgb);
            g += qGreen(rgb);
            b += qBlue(rgb);
            used[image.pixelIndex(x, y)] = true;
        }
    const double n = double(image.width()) * image.height();
    std::printf("%s: %d colours, average colour (%.1f, %.1f, %.1f)\n", name,
                int(std::count(used.begin(), used.end(), true)), r / n, g / n, b / n);
}

// How milky the open sky is decides the picture's average colour; finds the
// haze whose reduced picture averages the sky's known colour, #9CC3E0
// (judged on its red, which moves the most between blue and white).
double hazeForTheSkyColour(const std::vector<Colour> &palette)
{
    constexpr double TargetRed = 0x9c;
    double low = 0.0;
    double high = 1.0;
    for (int round = 0; round < 30; ++round) {
        const double brightness = (low + high) / 2;
        const Colour average = averageOf(reduced(photograph(brightness), palette), palette);
        (average.r < TargetRed ? low : high) = brightness;
    }
    return (low + high) / 2;
}

QList<QRgb> colourTable()
{
    QList<QRgb> table(SkyColours.begin(), SkyColours.end());
    table.append(FrameGrey);
    // The rest of the 256 entries stay unused.
    while (table.size() < 256)
        table.append(qRgb(0, 0, 0));
    return table;
}

QImage indexedImage(const std::vector<int> &index, int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(colourTable());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, static_cast<uint>(index[y * width + x]));
    return image;
}

// The picture of the design's own size, pixel for pixel as it has always
// been drawn.
QImage drawnAtNaturalSize(const std::vector<Colour> &palette, double haze)
{
    const SkyField field = photograph(haze);
    std::vector<int> index = reduced(field, palette);

    const int grey = static_cast<int>(SkyColours.size());
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (x == 0 || y == 0 || x == Width - 1 || y == Height - 1)
                index[y * Width + x] = grey;
    useEveryColour(index, field, palette);
    QImage image = indexedImage(index, Width, Height);

    // Single grey dots in the clouds, never side by side, and never taking the
    // last pixel of a colour.
    std::vector<int> users(256, 0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ++users[image.pixelIndex(x, y)];
    Sequence sequence(0x67726164U);
    int placed = 0;
    while (placed < ScatteredGreys) {
        const int x = 3 + sequence.below(Width - 6);
        const int y = 3 + sequence.below(Height - 6);
        if (users[image.pixelIndex(x, y)] < 2)
            continue;
        bool inCloud = true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                inCloud = inCloud && field.colour[(y + dy) * Width + x + dx].r >= 210;
        if (!inCloud)
            continue;
        bool crowded = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                crowded = crowded || image.pixelIndex(x + dx, y + dy) == grey;
        if (crowded)
            continue;
        --users[image.pixelIndex(x, y)];
        image.setPixel(x, y, static_cast<uint>(grey));
        ++placed;
    }
    return image;
}

// The same sky for a screen with factor device pixels to each pixel of the
// design: the scene photographed that much finer and reduced to the same
// colours, so clouds keep their place and the picture its average colour;
// the frame and the grey dots cover the same design pixels as in the
// natural picture.
QImage drawnFiner(const std::vector<Colour> &palette, double haze, const QImage &natural, int factor)
{
    const int width = Width * factor;
    const int height = Height * factor;
    const SkyField field = photograph(haze, factor);
    std::vector<int> index = reduced(field, palette, factor);

    const int grey = static_cast<int>(SkyColours.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (natural.pixelIndex(x / factor, y / factor) == grey)
                index[y * width + x] = grey;
    useEveryColour(index, field, palette);
    return indexedImage(index, width, height);
}

} // namespace

QImage drawBackground(int factor)
{
    std::vector<Colour> palette;
    for (const QRgb rgb : SkyColours)
        palette.push_back(fromRgb(rgb));

    const double haze = hazeForTheSkyColour(palette);
    const QImage natural = drawnAtNaturalSize(palette, haze);
    if (factor == 1) {
        reportAverage(natural, "background.png");
        return natural;
    }
    const QImage finer = drawnFiner(palette, haze, natural, factor);
    const QByteArray name = QStringLiteral("background@%1x.png").arg(factor).toLatin1();
    reportAverage(finer, name.constData());
    return finer;
}

} // namespace gradomat::picturegen

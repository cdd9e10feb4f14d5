// The pictures as the program ships them: read from the compiled-in
// resources (and, for the files that are only installed, from assets/), and
// as the windows paint them on screens of each scale.
#include "pictures.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QTest>

namespace {

const QString AssetsDir = QStringLiteral(GRADOMAT_ASSETS_DIR);

const QList<QRgb> StandardColours = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

constexpr QRgb FrameGrey = 0xffbdbdbd;
constexpr QRgb Teal = 0xff008080;
constexpr QRgb White = 0xffffffff;

QImage loaded(const QString &path)
{
    QImage image(path);
    if (image.isNull())
        qFatal("cannot load %s", qPrintable(path));
    return image;
}

// Colour and their pixel counts, alpha kept so a translucent pixel shows.
QHash<QRgb, int> colourCounts(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    return counts;
}

QHash<QRgb, int> colourCounts(const QImage &image)
{
    return colourCounts(image, image.rect());
}

double meanRed(const QImage &image, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qRed(image.pixel(x, y));
    return sum / (double(area.width()) * area.height());
}

QString hex(QRgb rgb)
{
    return QColor(rgb).name();
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Every picture file
    void pngHeader_data();
    void pngHeader();

    // The background
    void backgroundUsesFortyOneColours();
    void backgroundNamedColour_data();
    void backgroundNamedColour();
    void backgroundFrame_data();
    void backgroundFrame();
    void backgroundAverageColour();
    void backgroundScatteredGreys();
    void backgroundCloudLayout_data();
    void backgroundCloudLayout();

    // The icon
    void iconIsOpaqueInStandardColours();
    void iconTealArea_data();
    void iconTealArea();
    void iconDrawing_data();
    void iconDrawing();
    void iconFilesMatch_data();
    void iconFilesMatch();

    // The About picture
    void aboutMarginsAreWhite();
    void aboutUsesThePlainColours();
    void aboutIsDrawnInTwoByTwoCells();

    // The finer drawings for scaled screens
    void finerPictureIsTheSamePictureDrawnFiner_data();
    void finerPictureIsTheSamePictureDrawnFiner();
    void finerSkyKeepsItsColoursFrameAndClouds_data();
    void finerSkyKeepsItsColoursFrameAndClouds();
    void paintedPictureIsTheDrawingForEachScaleInTurn_data();
    void paintedPictureIsTheDrawingForEachScaleInTurn();

private:
    QImage m_background;
    QImage m_icon;
    QImage m_about;
};

void PicturesTest::initTestCase()
{
    gradomat::registerPictures();
    m_background = loaded(QStringLiteral(":/background.png"));
    m_icon = loaded(QStringLiteral(":/icons/gradomat-32.png"));
    m_about = loaded(QStringLiteral(":/about.png"));
}

// Size and storage straight from the PNG header: width and height, bit depth
// and colour type (2 true colour without alpha, 3 palette).
void PicturesTest::pngHeader_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitDepth");
    QTest::addColumn<int>("colourType");

    QTest::newRow("background: 173 x 67, 8-bit palette") << ":/background.png" << 173 << 67 << 8 << 3;
    QTest::newRow("About picture: 96 x 76, 24-bit colour") << ":/about.png" << 96 << 76 << 8 << 2;
    QTest::newRow("icon: 32 x 32, palette") << ":/icons/gradomat-32.png" << 32 << 32 << 8 << 3;
}

void PicturesTest::pngHeader()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitDepth);
    QFETCH(int, colourType);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(26);
    QCOMPARE(head.left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    QCOMPARE(head.mid(12, 4), QByteArray("IHDR"));
    auto bigEndian = [&](int at) {
        return (uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) | uchar(head[at + 3]);
    };
    QCOMPARE(bigEndian(16), width);
    QCOMPARE(bigEndian(20), height);
    QCOMPARE(int(uchar(head[24])), bitDepth);
    QCOMPARE(int(uchar(head[25])), colourType);
}

void PicturesTest::backgroundUsesFortyOneColours()
{
    QCOMPARE(m_background.format(), QImage::Format_Indexed8);
    QSet<int> used;
    for (int y = 0; y < m_background.height(); ++y)
        for (int x = 0; x < m_background.width(); ++x)
            used.insert(m_background.pixelIndex(x, y));
    QCOMPARE(used.size(), 41);
    // Distinct entries, so 41 indices are 41 colours.
    QCOMPARE(colourCounts(m_background).size(), 41);
}

// The colours the sky is made of: each covers a good many pixels, not one
// stray pixel.
void PicturesTest::backgroundNamedColour_data()
{
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("medium sky blue #6BADD6") << QRgb(0xff6badd6);
    QTest::newRow("medium sky blue #73ADD6") << QRgb(0xff73add6);
    QTest::newRow("medium sky blue #73ADDE") << QRgb(0xff73adde);
    QTest::newRow("pale blue #9CBDDE") << QRgb(0xff9cbdde);
    QTest::newRow("pale blue #84B5DE") << QRgb(0xff84b5de);
    QTest::newRow("pale blue #B5CEE7") << QRgb(0xffb5cee7);
    QTest::newRow("cloud white #CEDEEF") << QRgb(0xffcedeef);
    QTest::newRow("cloud white #EFEFF7") << QRgb(0xffefeff7);
    QTest::newRow("cloud white #F7FFF7") << QRgb(0xfff7fff7);
    QTest::newRow("frame grey #BDBDBD") << FrameGrey;
}

void PicturesTest::backgroundNamedColour()
{
    QFETCH(QRgb, colour);
    const int pixels = colourCounts(m_background).value(colour);
    QVERIFY2(pixels >= 20, qPrintable(QStringLiteral("%1 covers %2 pixels").arg(hex(colour)).arg(pixels)));
}

void PicturesTest::backgroundFrame_data()
{
    QTest::addColumn<QRect>("edge");

    QTest::newRow("top row") << QRect(0, 0, 173, 1);
    QTest::newRow("bottom row") << QRect(0, 66, 173, 1);
    QTest::newRow("left column") << QRect(0, 0, 1, 67);
    QTest::newRow("right column") << QRect(172, 0, 1, 67);
}

void PicturesTest::backgroundFrame()
{
    QFETCH(QRect, edge);
    const QHash<QRgb, int> counts = colourCounts(m_background, edge);
    QCOMPARE(counts.size(), 1);
    QCOMPARE(hex(counts.keys().first()), hex(FrameGrey));
}

void PicturesTest::backgroundAverageColour()
{
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < m_background.height(); ++y)
        for (int x = 0; x < m_background.width(); ++x) {
            const QRgb rgb = m_background.pixel(x, y);
            r += qRed(rgb);
            g += qGreen(rgb);
            b += qBlue(rgb);
        }
    const double n = double(m_background.width()) * m_background.height();
    const QString average = QStringLiteral("average (%1, %2, %3)").arg(r / n).arg(g / n).arg(b / n);
    QVERIFY2(qAbs(r / n - 0x9c) <= 4, qPrintable(average));
    QVERIFY2(qAbs(g / n - 0xc3) <= 4, qPrintable(average));
    QVERIFY2(qAbs(b / n - 0xe0) <= 4, qPrintable(average));
}

// About a dozen single grey pixels inside the frame, each alone and each in
// cloud (its neighbours are light).
void PicturesTest::backgroundScatteredGreys()
{
    int dots = 0;
    for (int y = 1; y < m_background.height() - 1; ++y)
        for (int x = 1; x < m_background.width() - 1; ++x) {
            if (m_background.pixel(x, y) != FrameGrey)
                continue;
            ++dots;
            double neighbourRed = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    const QRgb neighbour = m_background.pixel(x + dx, y + dy);
                    const bool onFrame = x + dx == 0 || y + dy == 0 || x + dx == 172 || y + dy == 66;
                    QVERIFY2(onFrame || neighbour != FrameGrey,
                             qPrintable(QStringLiteral("grey pair at %1, %2").arg(x).arg(y)));
                    neighbourRed += qRed(neighbour);
                }
            QVERIFY2(neighbourRed / 8 >= 170, qPrintable(QStringLiteral("grey at %1, %2 is not in cloud").arg(x).arg(y)));
        }
    QVERIFY2(dots >= 9 && dots <= 15, qPrintable(QStringLiteral("%1 grey dots").arg(dots)));
}

// Where the clouds lie, judged by the mean red of an area: red is what
// separates cloud white (about 230) from sky blue (about 110).
void PicturesTest::backgroundCloudLayout_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("minRed");
    QTest::addColumn<int>("maxRed");

    QTest::newRow("the broad band starts at the left edge 4 to 12 down") << QRect(1, 4, 40, 8) << 200 << 255;
    QTest::newRow("the band is brightest 40 to 90 across, 12 to 24 down") << QRect(40, 12, 51, 13) << 200 << 255;
    QTest::newRow("bright cloud along the top edge in the right half") << QRect(100, 1, 71, 8) << 200 << 255;
    QTest::newRow("a bright puff 120 to 140 across, 24 to 32 down") << QRect(120, 24, 21, 9) << 215 << 255;
    QTest::newRow("a looser, fainter band 32 to 40 down") << QRect(1, 32, 171, 9) << 140 << 195;
    QTest::newRow("the lower third is mostly open, deeper sky") << QRect(1, 45, 171, 20) << 0 << 135;
    QTest::newRow("a small cloud low down left of centre") << QRect(45, 51, 21, 7) << 160 << 255;
}

void PicturesTest::backgroundCloudLayout()
{
    QFETCH(QRect, area);
    QFETCH(int, minRed);
    QFETCH(int, maxRed);
    const double red = meanRed(m_background, area);
    QVERIFY2(red >= minRed && red <= maxRed, qPrintable(QStringLiteral("mean red %1").arg(red)));
}

void PicturesTest::iconIsOpaqueInStandardColours()
{
    QCOMPARE(m_icon.size(), QSize(32, 32));
    QCOMPARE(m_icon.format(), QImage::Format_Indexed8);
    for (const QRgb entry : m_icon.colorTable())
        QVERIFY2(StandardColours.contains(entry), qPrintable(hex(entry)));
    const QHash<QRgb, int> counts = colourCounts(m_icon);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        QCOMPARE(qAlpha(it.key()), 255);
        QVERIFY2(StandardColours.contains(it.key()), qPrintable(hex(it.key())));
    }
}

void PicturesTest::iconTealArea_data()
{
    QTest::addColumn<QRect>("area");

    QTest::newRow("between the letters and the thermometer") << QRect(9, 0, 2, 32);
    QTest::newRow("between the thermometer and the unit symbols") << QRect(22, 0, 1, 32);
    QTest::newRow("beside the tube, top") << QRect(9, 0, 4, 23);
    QTest::newRow("between the degree signs and the letters") << QRect(26, 0, 1, 32);
    QTest::newRow("between T and E") << QRect(0, 7, 9, 1);
    QTest::newRow("between °C and °F") << QRect(23, 7, 9, 1);
}

void PicturesTest::iconTealArea()
{
    QFETCH(QRect, area);
    const QHash<QRgb, int> counts = colourCounts(m_icon, area);
    QCOMPARE(counts.size(), 1);
    QCOMPARE(hex(counts.keys().first()), hex(Teal));
}

// Each part of the icon in its place and colour: the area holds that colour
// and nothing but it and the teal ground (and, for the degree signs, their
// black ring and white centre).
void PicturesTest::iconDrawing_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QList<QRgb>>("alsoAllowed");

    const QList<QRgb> ground = {Teal};
    const QList<QRgb> degree = {Teal, qRgb(0, 0, 0), White};
    QTest::newRow("T in yellow") << QRect(0, 0, 9, 7) << qRgb(255, 255, 0) << ground;
    QTest::newRow("E in bright green") << QRect(0, 8, 9, 7) << qRgb(0, 255, 0) << ground;
    QTest::newRow("M in cyan") << QRect(0, 16, 9, 7) << qRgb(0, 255, 255) << ground;
    QTest::newRow("P in magenta") << QRect(0, 24, 9, 8) << qRgb(255, 0, 255) << ground;
    QTest::newRow("°C in navy") << QRect(23, 0, 9, 7) << qRgb(0, 0, 128) << degree;
    QTest::newRow("°F in purple") << QRect(23, 8, 9, 7) << qRgb(128, 0, 128) << degree;
    QTest::newRow("°R in maroon") << QRect(23, 16, 9, 7) << qRgb(128, 0, 0) << degree;
    QTest::newRow("K in black") << QRect(23, 24, 9, 8) << qRgb(0, 0, 0) << ground;
    QTest::newRow("black cap on the top edge") << QRect(13, 0, 7, 1) << qRgb(0, 0, 0) << QList<QRgb>();
    QTest::newRow("upper tube white") << QRect(14, 1, 3, 11) << White << QList<QRgb>();
    QTest::newRow("lower tube red") << QRect(14, 12, 3, 11) << qRgb(255, 0, 0) << QList<QRgb>();
    QTest::newRow("bulb red, 9 wide") << QRect(12, 24, 9, 6) << qRgb(255, 0, 0) << QList<QRgb>();
    QTest::newRow("bulb on the bottom edge") << QRect(13, 31, 7, 1) << qRgb(0, 0, 0) << QList<QRgb>();
}

void PicturesTest::iconDrawing()
{
    QFETCH(QRect, area);
    QFETCH(QRgb, colour);
    QFETCH(QList<QRgb>, alsoAllowed);
    const QHash<QRgb, int> counts = colourCounts(m_icon, area);
    QVERIFY2(counts.value(colour) > 0, qPrintable(hex(colour) + QStringLiteral(" missing")));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        QVERIFY2(it.key() == colour || alsoAllowed.contains(it.key()), qPrintable(hex(it.key())));
}

// The installed icons show the same picture: the Windows icon at its size,
// the desktop theme icons enlarged by whole factors, pixel for pixel.
void PicturesTest::iconFilesMatch_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");

    QTest::newRow("Windows icon") << "gradomat.ico" << 32;
    QTest::newRow("theme icon 32") << "icons/gradomat-32.png" << 32;
    QTest::newRow("theme icon 64") << "icons/gradomat-64.png" << 64;
    QTest::newRow("theme icon 128") << "icons/gradomat-128.png" << 128;
    QTest::newRow("theme icon 256") << "icons/gradomat-256.png" << 256;
}

void PicturesTest::iconFilesMatch()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    const QImage image = loaded(AssetsDir + QLatin1Char('/') + file);
    QCOMPARE(image.size(), QSize(size, size));
    const int factor = size / 32;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (image.pixel(x, y) != m_icon.pixel(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("differs at %1, %2").arg(x).arg(y)));
}

void PicturesTest::aboutMarginsAreWhite()
{
    const QRect drawing(16, 6, 64, 62); // x 16..79, y 6..67
    for (int y = 0; y < m_about.height(); ++y)
        for (int x = 0; x < m_about.width(); ++x)
            if (!drawing.contains(x, y) && m_about.pixel(x, y) != White)
                QFAIL(qPrintable(QStringLiteral("margin not white at %1, %2").arg(x).arg(y)));
}

// A few plain colours, and a real drawing in most of them rather than a
// white sheet.
void PicturesTest::aboutUsesThePlainColours()
{
    QVERIFY(!m_about.hasAlphaChannel());
    const QList<QRgb> plain = {White,           qRgb(0, 0, 0),   qRgb(0, 255, 0),    qRgb(0, 128, 0),
                               qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(128, 128, 128)};
    const QHash<QRgb, int> counts = colourCounts(m_about);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        QVERIFY2(plain.contains(it.key()), qPrintable(hex(it.key())));
    QVERIFY(counts.size() >= 5);
    QVERIFY(counts.value(White) < 96 * 76 - 1000);
}

// Every stroke two pixels thick: the picture is a 48 x 38 drawing with each
// cell doubled both ways.
void PicturesTest::aboutIsDrawnInTwoByTwoCells()
{
    for (int y = 0; y < m_about.height(); y += 2)
        for (int x = 0; x < m_about.width(); x += 2) {
            const QRgb cell = m_about.pixel(x, y);
            if (m_about.pixel(x + 1, y) != cell || m_about.pixel(x, y + 1) != cell || m_about.pixel(x + 1, y + 1) != cell)
                QFAIL(qPrintable(QStringLiteral("cell at %1, %2 is not one colour").arg(x).arg(y)));
        }
}

void PicturesTest::finerPictureIsTheSamePictureDrawnFiner_data()
{
    QTest::addColumn<QString>("natural");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("cell");
    QTest::addColumn<double>("leastNewDetail");

    // The sky is photographed anew at the finer grid: most blocks that would
    // be one pixel of the natural picture enlarged hold more than one colour.
    // The About drawing, in cells of 2 x 2 pixels, is redrawn along its
    // diagonal edges.
    QTest::newRow("the sky for a screen scaled by 2") << ":/background.png" << 2 << 1 << 0.5;
    QTest::newRow("the sky for a screen scaled by 3") << ":/background.png" << 3 << 1 << 0.5;
    QTest::newRow("the About picture for a screen scaled by 2") << ":/about.png" << 2 << 2 << 0.02;
    QTest::newRow("the About picture for a screen scaled by 3") << ":/about.png" << 3 << 2 << 0.02;
}

// name@2x.png and name@3x.png beside name.png, which Qt and the windows take
// on screens scaled by 2 and 3: the same picture, stored the same way,
// exactly factor times as wide and high, with finer detail than the natural
// one enlarged, and yet near it everywhere: seen from afar, the same.
void PicturesTest::finerPictureIsTheSamePictureDrawnFiner()
{
    QFETCH(QString, natural);
    QFETCH(int, factor);
    QFETCH(int, cell);
    QFETCH(double, leastNewDetail);
    const QImage small = loaded(natural);
    QString path = natural;
    path.insert(path.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(factor));
    const QImage fine = loaded(path);
    QCOMPARE(fine.size(), small.size() * factor);
    QCOMPARE(fine.format(), small.format());
    QCOMPARE(fine.hasAlphaChannel(), small.hasAlphaChannel());

    int cells = 0;
    int detailed = 0;
    for (int y = 0; y < small.height(); y += cell)
        for (int x = 0; x < small.width(); x += cell) {
            ++cells;
            const QRect block(x * factor, y * factor, cell * factor, cell * factor);
            detailed += colourCounts(fine, block).size() > colourCounts(small, QRect(x, y, cell, cell)).size();
        }
    const double share = double(detailed) / cells;
    QVERIFY2(share >= leastNewDetail,
             qPrintable(QStringLiteral("only %1 % of the cells hold more than their natural colours")
                            .arg(share * 100)));

    int blocks = 0;
    double difference = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            ++blocks;
            const QRect block(x * factor, y * factor, factor, factor);
            // How far the block's mean is from the natural pixel, in red,
            // green and blue together.
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb rgb = fine.pixel(block.x() + dx, block.y() + dy);
                    r += qRed(rgb);
                    g += qGreen(rgb);
                    b += qBlue(rgb);
                }
            const double n = factor * factor;
            const QRgb pixel = small.pixel(x, y);
            difference += qAbs(r / n - qRed(pixel)) + qAbs(g / n - qGreen(pixel)) + qAbs(b / n - qBlue(pixel));
        }
    // Each block's mean within a few steps of its natural pixel on average
    // (grain and redrawn edges move single blocks further).
    const double meanDifference = difference / blocks;
    QVERIFY2(meanDifference <= 40,
             qPrintable(QStringLiteral("blocks differ from their pixels by %1 on average").arg(meanDifference)));
}

void PicturesTest::finerSkyKeepsItsColoursFrameAndClouds_data()
{
    QTest::addColumn<int>("factor");
    QTest::newRow("the sky for a screen scaled by 2") << 2;
    QTest::newRow("the sky for a screen scaled by 3") << 3;
}

// The finer sky in the natural sky's 41 colours, its frame as wide as one
// pixel of the natural picture, its average colour and its clouds where the
// natural picture has them.
void PicturesTest::finerSkyKeepsItsColoursFrameAndClouds()
{
    QFETCH(int, factor);
    const QImage fine = loaded(QStringLiteral(":/background@%1x.png").arg(factor));
    QCOMPARE(fine.format(), QImage::Format_Indexed8);
    QCOMPARE(fine.colorTable(), m_background.colorTable());
    QCOMPARE(colourCounts(fine).size(), 41);

    const QRect inside = fine.rect().adjusted(factor, factor, -factor, -factor);
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x)
            if (!inside.contains(x, y) && fine.pixel(x, y) != FrameGrey)
                QFAIL(qPrintable(QStringLiteral("frame not grey at %1, %2").arg(x).arg(y)));
    // No wider either: the first column inside is sky.
    QVERIFY(colourCounts(fine, QRect(factor, factor, 1, inside.height())).size() > 1);

    const double wholeRed = meanRed(fine, fine.rect());
    QVERIFY2(qAbs(wholeRed - meanRed(m_background, m_background.rect())) <= 2,
             qPrintable(QStringLiteral("mean red %1").arg(wholeRed)));
    // The areas of the natural picture's layout, cloud and open sky alike.
    const QList<QRect> areas = {QRect(1, 4, 40, 8),    QRect(40, 12, 51, 13), QRect(100, 1, 71, 8),
                                QRect(120, 24, 21, 9), QRect(1, 32, 171, 9),  QRect(1, 45, 171, 20),
                                QRect(45, 51, 21, 7)};
    for (const QRect &area : areas) {
        const QRect scaled(area.topLeft() * factor, area.size() * factor);
        const double natural = meanRed(m_background, area);
        const double finer = meanRed(fine, scaled);
        QVERIFY2(qAbs(finer - natural) <= 12,
                 qPrintable(QStringLiteral("mean red %1 where the natural picture has %2")
                                .arg(finer).arg(natural)));
    }
}

namespace {

// The picture as painted on a screen of that scale, on white.
QImage paintedAt(const gradomat::ScaledPicture &picture, const QSize &natural, qreal scale)
{
    QImage target((QSizeF(natural) * scale).toSize(), QImage::Format_RGB32);
    target.setDevicePixelRatio(scale);
    target.fill(Qt::white);
    QPainter painter(&target);
    picture.paint(painter, QPointF(0, 0));
    painter.end();
    return target;
}

} // namespace

void PicturesTest::paintedPictureIsTheDrawingForEachScaleInTurn_data()
{
    QTest::addColumn<QString>("natural");
    QTest::addColumn<QList<double>>("scales"); // the screens it is painted on, in turn
    // A window moved between screens of different scales paints one
    // picture on each in turn.
    for (const QString &path : {QStringLiteral(":/background.png"), QStringLiteral(":/about.png")}) {
        const char *name = path.contains(QLatin1String("about")) ? "the About picture" : "the sky";
        QTest::addRow("%s at 2, then at 3", name) << path << QList<double>{2, 3};
        QTest::addRow("%s at 3, then at 2", name) << path << QList<double>{3, 2};
        QTest::addRow("%s at 1.5, then at 3, then at 1.25", name) << path << QList<double>{1.5, 3, 1.25};
        QTest::addRow("%s at 2.5, then at 1, then at 2", name) << path << QList<double>{2.5, 1, 2};
    }
}

// Each screen gets what a picture painted there first would give: at 1 the
// natural picture, at 2 and 3 the drawing made for that scale, pixel for
// pixel, between them the finer drawing that fits, shrunk, whatever scale
// the picture was painted at before.
void PicturesTest::paintedPictureIsTheDrawingForEachScaleInTurn()
{
    QFETCH(QString, natural);
    QFETCH(QList<double>, scales);
    const QSize size = loaded(natural).size();
    const gradomat::ScaledPicture moved(natural);
    for (const double scale : scales) {
        const QImage shown = paintedAt(moved, size, scale);
        QCOMPARE(shown, paintedAt(gradomat::ScaledPicture(natural), size, scale));
        if (scale == 1 || scale == 2 || scale == 3) {
            QString drawn = natural;
            if (scale > 1)
                drawn.insert(drawn.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
            QImage expected = loaded(drawn).convertToFormat(QImage::Format_RGB32);
            expected.setDevicePixelRatio(scale);
            QVERIFY2(shown == expected,
                     qPrintable(QStringLiteral("at %1 the picture is not %2").arg(scale).arg(drawn)));
        }
    }
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"

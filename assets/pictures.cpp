#include "pictures.h"

#include <QIcon>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <QTransform>
#include <QtGlobal>

#include <cmath>

// The macro cannot stand inside a namespace.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace gradomat {

namespace {

// The sizes of the icon theme's icons, which packaging/ installs from the same
// files.
constexpr int IconSizes[] = {32, 64, 128, 256};

// How many device pixels a pixel of the window covers where painter paints.
qreal scaleOf(const QPainter &painter)
{
    // The device transform holds the screen's scale, also where a window is
    // rendered into a picture of another scale than its screen's.
    const QTransform transform = painter.deviceTransform();
    return std::hypot(transform.m11(), transform.m12());
}

// The finer drawing a screen of that scale takes: the one that is at least
// as fine as the screen, so that it is only ever shrunk.
int finerFactor(qreal scale)
{
    return scale <= 2 ? 2 : 3;
}

} // namespace

void registerPictures()
{
    initPictureResources();
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : IconSizes)
        icon.addFile(QStringLiteral(":/icons/gradomat-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon naturalProgramIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/gradomat-%1.png").arg(IconSizes[0]), QSize(IconSizes[0], IconSizes[0]));
    return icon;
}

ScaledPicture::ScaledPicture(const QString &path)
    : m_path(path)
    , m_natural(path)
{
}

void ScaledPicture::paint(QPainter &painter, const QPointF &topLeft) const
{
    const qreal scale = scaleOf(painter);
    if (qFuzzyCompare(scale, 1)) {
        painter.drawPixmap(topLeft, m_natural);
        return;
    }
    const QPixmap &finer = finerFor(scale);
    const bool shrunk = !qFuzzyCompare(scale, finer.devicePixelRatio());
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shrunk);
    // The finer drawing knows its ratio, so it covers the natural size.
    painter.drawPixmap(topLeft, finer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

const QPixmap &ScaledPicture::finerFor(qreal scale) const
{
    const int factor = finerFactor(scale);
    if (m_finer.isNull() || m_finer.devicePixelRatio() != factor) {
        QString finerPath = m_path;
        finerPath.insert(finerPath.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(factor));
        m_finer = QPixmap(finerPath);
        m_finer.setDevicePixelRatio(factor);
    }
    return m_finer;
}

} // namespace gradomat

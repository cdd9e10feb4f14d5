#include "fontresolution.h"

#include <QString>
#include <QtGlobal>

namespace gradomat {

namespace {

const QString ScalingSwitch = QStringLiteral("QT_ENABLE_HIGHDPI_SCALING");
constexpr char FontDpiVariable[] = "QT_FONT_DPI";
const QByteArray DesignDpi = QByteArrayLiteral("96");

} // namespace

std::optional<QByteArray> fontDpiToRequest(const QProcessEnvironment &environment)
{
    // Qt reads the switch as a whole number written as in C (0x0 and 00 are
    // 0 too), around blanks, and scales unless it is 0 or below; any other
    // text leaves the scaling on.
    bool isNumber = false;
    const int scaling = environment.value(ScalingSwitch).trimmed().toInt(&isNumber, 0);
    if (!isNumber || scaling > 0)
        return std::nullopt;
    return DesignDpi;
}

void keepDesignFontResolution()
{
    if (const auto dpi = fontDpiToRequest(QProcessEnvironment::systemEnvironment()))
        qputenv(FontDpiVariable, *dpi);
}

} // namespace gradomat

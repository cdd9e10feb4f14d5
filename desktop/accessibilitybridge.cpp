#include "accessibilitybridge.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaObject>
#include <QtGlobal>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace gradomat {

void announceToScreenReader()
{
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility *accessibility = integration ? integration->accessibility() : nullptr;
    if (!accessibility || accessibility->isActive())
        return;
    // The bridge of Qt's Linux platforms is a QObject, whose slot takes the
    // news that the bus is there.
    if (auto *bridge = dynamic_cast<QObject *>(accessibility))
        QMetaObject::invokeMethod(bridge, "enabledChanged", Qt::QueuedConnection, Q_ARG(bool, true));
}

} // namespace gradomat

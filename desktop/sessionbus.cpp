#include "sessionbus.h"

#include <QFile>

#include <xcb/xcb.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>

namespace gradomat {

namespace {

// An address libdbus knows no transport for: every connection fails at
// once, quietly, and nothing is started to serve it.
const QByteArray NoBus = QByteArrayLiteral("disabled:");

QtMessageHandler qtHandler = nullptr;

// Qt's platform themes of Qt 6.8 on (GNOME's, GTK's) say twice that they
// find no session bus to hear the desktop's setting changes from: here that
// is meant, and the look they read at start is kept.
bool isAboutMissingBus(const QMessageLogContext &context, const QString &message)
{
    return context.category && std::strcmp(context.category, "qt.qpa.theme.dbus") == 0
           && (message.startsWith(QLatin1String("Session DBus not running"))
               || message.startsWith(QLatin1String("Application will not react to setting changes")));
}

void leaveOutMissingBusWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && isAboutMissingBus(context, message))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
}

bool isSocket(const QString &path)
{
    struct stat status{};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The display the program will show its window on: the last -display on
// the command line, or DISPLAY.
QByteArray displayName(int argc, char **argv)
{
    QByteArray display = qgetenv("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            display = argv[++i];
    }
    return display;
}

// The root window's AT_SPI_BUS property, empty where the display has none.
QByteArray announcedAccessibilityBus(const QByteArray &display)
{
    if (display.isEmpty())
        return {};
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(display.constData(), &screenNumber);
    QByteArray address;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        const char name[] = "AT_SPI_BUS";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr),
            &std::free);
        if (screens.rem > 0 && atom && atom->atom != XCB_ATOM_NONE) {
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
                xcb_get_property_reply(connection,
                                       xcb_get_property(connection, 0, screens.data->root, atom->atom,
                                                        XCB_ATOM_STRING, 0, 4096),
                                       nullptr),
                &std::free);
            if (property && property->format == 8)
                address = QByteArray(static_cast<const char *>(xcb_get_property_value(property.get())),
                                     xcb_get_property_value_length(property.get()));
        }
    }
    xcb_disconnect(connection);
    return address;
}

} // namespace

std::optional<QByteArray> sessionBusToRequest(const QProcessEnvironment &environment)
{
    if (!environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return std::nullopt;
    const QString runtimeDir = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtimeDir.isEmpty() && isSocket(runtimeDir + QLatin1String("/bus")))
        return std::nullopt;
    return NoBus;
}

std::optional<QByteArray> accessibilityBusToRequest(const QProcessEnvironment &environment,
                                                    const QByteArray &announced)
{
    if (!environment.value(QStringLiteral("AT_SPI_BUS_ADDRESS")).isEmpty() || announced.isEmpty())
        return std::nullopt;
    return announced;
}

void keepToReachableBuses(int argc, char **argv)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto sessionBus = sessionBusToRequest(environment);
    if (!sessionBus)
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", *sessionBus);
    qtHandler = qInstallMessageHandler(leaveOutMissingBusWarnings);
    if (!environment.value(QStringLiteral("AT_SPI_BUS_ADDRESS")).isEmpty())
        return;
    if (const auto bus = accessibilityBusToRequest(environment, announcedAccessibilityBus(displayName(argc, argv))))
        qputenv("AT_SPI_BUS_ADDRESS", *bus);
}

} // namespace gradomat

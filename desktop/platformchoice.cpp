#include "platformchoice.h"

#include <QDir>
#include <QFile>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace gradomat {

namespace {

// Qt takes an option with one dash or two.
bool isOption(const QString &argument, QLatin1StringView name)
{
    return argument == QLatin1Char('-') + name || argument == QLatin1String("--") + name;
}

// The option's value, if the command line gives one: Qt ignores an option
// that ends the command line without its value.
bool hasOptionValue(const QStringList &arguments, QLatin1StringView name)
{
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (isOption(arguments.at(i), name))
            return true;
    }
    return false;
}

// The value of the option's last use, as Qt takes it; empty without one.
QString optionValue(const QStringList &arguments, QLatin1StringView name)
{
    QString value;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (isOption(arguments.at(i), name))
            value = arguments.at(++i);
    }
    return value;
}

bool xServerAnswers(const QString &display)
{
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

const QString HandedSocketName = QStringLiteral("WAYLAND_SOCKET");

// A compositor that starts a client itself hands it a connected socket, its
// descriptor's number in WAYLAND_SOCKET; libwayland then takes that socket
// alone, and a number it cannot read, or a descriptor that is not open, is
// no display for it. A descriptor open to anything but a connected socket
// fails a moment later, as Qt talks to it.
bool handedSocketAnswers(const QString &number)
{
    const QByteArray digits = number.toLocal8Bit();
    char *end = nullptr;
    errno = 0;
    const long descriptor = std::strtol(digits.constData(), &end, 10);
    if (errno != 0 || end == digits.constData() || *end != '\0' || descriptor < 0
        || descriptor > INT_MAX)
        return false;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    return ::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&peer), &length) == 0;
}

// A compositor answers where its socket takes a connection; libwayland finds
// the socket as here: the one handed over in WAYLAND_SOCKET, or else
// WAYLAND_DISPLAY, or wayland-0, in XDG_RUNTIME_DIR, or WAYLAND_DISPLAY
// itself where it is a path.
bool compositorAnswers(const QProcessEnvironment &environment)
{
    if (environment.contains(HandedSocketName))
        return handedSocketAnswers(environment.value(HandedSocketName));
    QString path = environment.value(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    if (!QDir::isAbsolutePath(path)) {
        const QString runtimeDir = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
        if (runtimeDir.isEmpty())
            return false;
        path = runtimeDir + QLatin1Char('/') + path;
    }
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

// How the line names a variable: its value, or that it is not set.
QString described(const QProcessEnvironment &environment, const QString &name)
{
    const QString value = environment.value(name);
    return value.isEmpty() ? name + QLatin1String(" is not set") : name + QLatin1Char('=') + value;
}

} // namespace

std::optional<QByteArray> platformToRequest(const QProcessEnvironment &environment,
                                            const QStringList &arguments)
{
    const bool userChose = !environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty()
                           || hasOptionValue(arguments, QLatin1StringView("platform"));
    if (userChose)
        return std::nullopt;
    // An X server is named by DISPLAY, or by -display on the command line.
    const bool xServer = !environment.value(QStringLiteral("DISPLAY")).isEmpty()
                         || hasOptionValue(arguments, QLatin1StringView("display"));
    if (xServer)
        return QByteArray("xcb;wayland");
    // Qt looks for a compositor only where WAYLAND_DISPLAY names one, not
    // where a compositor that started the program handed it its socket.
    if (environment.contains(HandedSocketName))
        return QByteArray("wayland");
    return std::nullopt;
}

void requestPlatform(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto platform = platformToRequest(QProcessEnvironment::systemEnvironment(), arguments))
        qputenv("QT_QPA_PLATFORM", *platform);
}

QString noDisplayLine(const QProcessEnvironment &environment, const QStringList &arguments)
{
    const QString displayName = QStringLiteral("DISPLAY");
    const QString waylandName = QStringLiteral("WAYLAND_DISPLAY");
    const QString platformName = QStringLiteral("QT_QPA_PLATFORM");

    // The platforms Qt tries, in the order it is given them; with none given,
    // Qt tries X11 or Wayland.
    QString platforms = optionValue(arguments, QLatin1StringView("platform"));
    if (platforms.isEmpty())
        platforms = environment.value(platformName);
    if (platforms.isEmpty())
        platforms = QString::fromLatin1(platformToRequest(environment, arguments).value_or("xcb;wayland"));
    bool triesX11 = false;
    bool triesWayland = false;
    for (const QString &platform : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A platform's options follow its name after a colon.
        const QString name = platform.section(QLatin1Char(':'), 0, 0);
        if (name == QLatin1String("xcb"))
            triesX11 = true;
        else if (name.startsWith(QLatin1String("wayland")))
            triesWayland = true;
        else
            return {};
    }

    QString display = optionValue(arguments, QLatin1StringView("display"));
    if (display.isEmpty())
        display = environment.value(displayName);
    if (triesX11 && !display.isEmpty() && xServerAnswers(display))
        return {};
    if (triesWayland && compositorAnswers(environment))
        return {};

    QString x11 = described(environment, displayName);
    if (triesX11 && !environment.value(displayName).isEmpty())
        x11 += QLatin1String(" does not answer");
    const bool handed = environment.contains(HandedSocketName);
    QString wayland = described(environment, waylandName);
    if (triesWayland && !handed && !environment.value(waylandName).isEmpty())
        wayland += QLatin1String(" does not answer");
    QStringList looked{x11, wayland};
    if (handed) {
        looked << HandedSocketName + QLatin1Char('=') + environment.value(HandedSocketName);
        if (triesWayland)
            looked.last() += QLatin1String(" does not answer");
    }
    looked << described(environment, platformName);
    for (const QLatin1StringView option : {QLatin1StringView("display"), QLatin1StringView("platform")}) {
        const QString value = optionValue(arguments, option);
        if (!value.isEmpty())
            looked << QLatin1Char('-') + option + QLatin1Char(' ') + value;
    }
    return QLatin1String("gradomat: no display to show the window on (")
           + looked.join(QLatin1String(", "))
           + QLatin1String("); start Gradomat from a desktop session");
}

QString noDisplayLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return noDisplayLine(QProcessEnvironment::systemEnvironment(), arguments);
}

} // namespace gradomat

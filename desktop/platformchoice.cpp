#include "platformchoice.h"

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
    if (!xServer)
        return std::nullopt;
    return QByteArray("xcb;wayland");
}

void requestPlatform(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto platform = platformToRequest(QProcessEnvironment::systemEnvironment(), arguments))
        qputenv("QT_QPA_PLATFORM", *platform);
}

} // namespace gradomat

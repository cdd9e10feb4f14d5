// Which display platform the program asks Qt for, from its environment and
// command line.

#include "platformchoice.h"

#include <QTest>

using gradomat::platformToRequest;

class PlatformChoiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesX11WhereAnXServerIsReachable_data();
    void choosesX11WhereAnXServerIsReachable();
};

void PlatformChoiceTest::choosesX11WhereAnXServerIsReachable_data()
{
    // Environment variables as NAME=value; "" for a platform means Qt
    // chooses.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");

    const QStringList bare{QStringLiteral("gradomat")};
    const QStringList both{QStringLiteral("DISPLAY=:0"), QStringLiteral("WAYLAND_DISPLAY=wayland-0"),
                           QStringLiteral("XDG_SESSION_TYPE=wayland")};
    const QString x11First = QStringLiteral("xcb;wayland");

    QTest::newRow("a Wayland desktop running an X server: X11, Wayland if it fails")
        << both << bare << x11First;
    QTest::newRow("an X server alone: X11")
        << QStringList{"DISPLAY=:1"} << bare << x11First;
    QTest::newRow("an X11 session that names a stray Wayland socket: X11")
        << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=x11"} << bare
        << x11First;
    QTest::newRow("Wayland without an X server: Qt chooses")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"} << bare << "";
    QTest::newRow("an empty DISPLAY names no X server: Qt chooses")
        << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=wayland-0"} << bare << "";
    QTest::newRow("no display at all: Qt chooses") << QStringList{} << bare << "";
    QTest::newRow("-display on the command line names an X server")
        << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList{"gradomat", "-display", ":0"}
        << x11First;

    QTest::newRow("the user's QT_QPA_PLATFORM wins")
        << (both + QStringList{"QT_QPA_PLATFORM=wayland"}) << bare << "";
    QTest::newRow("the user's QT_QPA_PLATFORM wins, also offscreen")
        << (both + QStringList{"QT_QPA_PLATFORM=offscreen"}) << bare << "";
    QTest::newRow("an empty QT_QPA_PLATFORM chooses nothing")
        << (both + QStringList{"QT_QPA_PLATFORM="}) << bare << x11First;
    QTest::newRow("the user's -platform wins")
        << both << QStringList{"gradomat", "-platform", "wayland"} << "";
    QTest::newRow("the user's --platform wins")
        << both << QStringList{"gradomat", "-style", "fusion", "--platform", "wayland"} << "";
    QTest::newRow("a -platform with no name after it chooses nothing, as for Qt")
        << both << QStringList{"gradomat", "-platform"} << x11First;
    QTest::newRow("the program's own name is no option")
        << both << QStringList{"-platform", "wayland"} << x11First;
}

void PlatformChoiceTest::choosesX11WhereAnXServerIsReachable()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);

    QProcessEnvironment variables;
    for (const QString &variable : environment) {
        const qsizetype equals = variable.indexOf(QLatin1Char('='));
        variables.insert(variable.left(equals), variable.mid(equals + 1));
    }

    const std::optional<QByteArray> chosen = platformToRequest(variables, arguments);
    QCOMPARE(chosen.value_or(QByteArray()), platform.toLatin1());
    QVERIFY(!chosen || !chosen->isEmpty());
}

QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "tst_platformchoice.moc"

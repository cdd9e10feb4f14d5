// Which display platform the program asks Qt for, from its environment and
// command line.

#include "platformchoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using gradomat::noDisplayLine;
using gradomat::platformToRequest;

namespace {

// The text with each "$NAME" of the stand-ins replaced by its value.
using StandIns = QList<std::pair<QString, QString>>;

// The names are replaced one after another in list order, so no name may be the beginning of
// another: a "$SOCK" listed before "$SOCKET" would eat into it. The values are plain numbers here
// and bring in no new "$". A "$NAME" that is not in the list stays as it stands.
QString withStandIns(QString text, const StandIns &standIns)
{
    for (const auto &[name, value] : standIns)
        text.replace(QLatin1Char('$') + name, value);
    return text;
}

// NAME=value entries as an environment; "$RUNTIME" in a value stands for
// runtimeDir, and each other "$NAME" for its stand-in.
QProcessEnvironment environmentOf(const QStringList &entries, const QString &runtimeDir = {},
                                  const StandIns &standIns = {})
{
    // Starts empty, not as a copy of the test's own environment, so a DISPLAY set on the machine
    // that runs the test cannot change a row's outcome.
    QProcessEnvironment variables;
    for (const QString &entry : entries) {
        // The first equals sign divides the entry, so a value may hold further ones. "DISPLAY="
        // gives a variable that is set but empty, which is not the same as leaving the entry out.
        // An entry needs its equals sign: without one the whole text would become both name and
        // value.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        QString value = withStandIns(entry.mid(equals + 1), standIns);
        value.replace(QLatin1String("$RUNTIME"), runtimeDir);
        variables.insert(entry.left(equals), value);
    }
    return variables;
}

// The two ends of a connection, as a compositor that starts a client makes
// one and hands the client its end; and a socket connected to nothing.
class HandedSockets
{
public:
    HandedSockets()
    {
        // The program is handed only m_pair[1]. m_pair[0] stays open for as long as this object
        // lives, since closing it would hang up the connection under test.
        m_made = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pair) == 0;
        m_unconnected = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A descriptor that was open a moment ago and is no more.
        m_closed = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Closed only after the other sockets are open, so that none of them can be given the
        // number again.
        m_made = m_made && m_unconnected >= 0 && m_closed >= 0 && ::close(m_closed) == 0;
    }
    ~HandedSockets()
    {
        // m_closed is left out: after a successful construction that descriptor is gone, and its
        // number may by now belong to something else in the process.
        for (const int descriptor : {m_pair[0], m_pair[1], m_unconnected})
            if (descriptor >= 0)
                ::close(descriptor);
    }
    bool made() const { return m_made; }
    // Descriptor numbers are known only at run time, so the rows write names and these pairs
    // supply the numbers, for the environment and for the expected text alike.
    StandIns standIns() const
    {
        return {{QStringLiteral("SOCKET"), QString::number(m_pair[1])},
                {QStringLiteral("UNCONNECTED"), QString::number(m_unconnected)},
                {QStringLiteral("CLOSED"), QString::number(m_closed)}};
    }

private:
    // -1 marks a descriptor that was not opened, which the destructor passes over.
    int m_pair[2] = {-1, -1};
    int m_unconnected = -1;
    int m_closed = -1;
    bool m_made = false;
};

// A socket at path that takes connections, as a compositor's does.
class ListeningSocket
{
public:
    explicit ListeningSocket(const QString &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), name.size());
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The chain stops at the first call that fails. Nothing ever accepts a connection: the
        // kernel completes a connect to a listening Unix socket by itself and queues it, which is
        // all it takes to answer.
        m_listening = m_socket >= 0
                      && ::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
                      && ::listen(m_socket, 4) == 0;
    }
    ~ListeningSocket()
    {
        // Closing leaves the socket's file at its path; the temporary folder around it clears that
        // away.
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool listening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
};

} // namespace

class PlatformChoiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each function ending in _data supplies the rows for the one of the same name. This pair
    // works on texts alone; the pair below it also needs live sockets.
    void choosesX11WhereAnXServerIsReachable_data();
    void choosesX11WhereAnXServerIsReachable();
    void namesWhatItLookedAtWhereNoDisplayAnswers_data();
    void namesWhatItLookedAtWhereNoDisplayAnswers();
};

void PlatformChoiceTest::choosesX11WhereAnXServerIsReachable_data()
{
    // Environment variables as NAME=value; "" for a platform means Qt
    // chooses.
    QTest::addColumn<QStringList>("environment");
    // As in argv, the first entry is the program's own name and the options follow it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");

    const QStringList bare{QStringLiteral("gradomat")};
    const QStringList both{QStringLiteral("DISPLAY=:0"), QStringLiteral("WAYLAND_DISPLAY=wayland-0"),
                           QStringLiteral("XDG_SESSION_TYPE=wayland")};
    // Qt takes a list divided by semicolons and tries the platforms in that order, so Wayland is
    // reached only when X11 fails to start.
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
    // The 5 is only text here and no socket is opened for it: the choice follows from the variable
    // being set. Unlike WAYLAND_DISPLAY alone, which leaves the choice to Qt, it asks for Wayland
    // by name.
    QTest::newRow("a socket a compositor handed over, no X server: Wayland")
        << QStringList{"WAYLAND_SOCKET=5"} << bare << "wayland";
    QTest::newRow("a socket a compositor handed over beside an X server: X11, Wayland if it fails")
        << QStringList{"DISPLAY=:0", "WAYLAND_SOCKET=5"} << bare << x11First;
    QTest::newRow("-display on the command line names an X server")
        << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList{"gradomat", "-display", ":0"}
        << x11First;

    QTest::newRow("the user's QT_QPA_PLATFORM wins")
        << (both + QStringList{"QT_QPA_PLATFORM=wayland"}) << bare << "";
    QTest::newRow("the user's QT_QPA_PLATFORM wins, also offscreen")
        << (both + QStringList{"QT_QPA_PLATFORM=offscreen"}) << bare << "";
    // Counts as not set, so the outcome is that of the first row and not that of the two rows
    // above.
    QTest::newRow("an empty QT_QPA_PLATFORM chooses nothing")
        << (both + QStringList{"QT_QPA_PLATFORM="}) << bare << x11First;
    QTest::newRow("the user's -platform wins")
        << both << QStringList{"gradomat", "-platform", "wayland"} << "";
    QTest::newRow("the user's --platform wins")
        << both << QStringList{"gradomat", "-style", "fusion", "--platform", "wayland"} << "";
    QTest::newRow("a -platform with no name after it chooses nothing, as for Qt")
        << both << QStringList{"gradomat", "-platform"} << x11First;
    // "-platform" stands where the program's name belongs, so it must be skipped and the "wayland"
    // after it is a stray argument.
    QTest::newRow("the program's own name is no option")
        << both << QStringList{"-platform", "wayland"} << x11First;
}

void PlatformChoiceTest::choosesX11WhereAnXServerIsReachable()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);

    const std::optional<QByteArray> chosen = platformToRequest(environmentOf(environment), arguments);
    QCOMPARE(chosen.value_or(QByteArray()), platform.toLatin1());
    // The comparison above reads no request and a request for an empty name as the same "", so
    // this tells the two apart.
    QVERIFY(!chosen || !chosen->isEmpty());
}

void PlatformChoiceTest::namesWhatItLookedAtWhereNoDisplayAnswers_data()
{
    // "$RUNTIME" is a private runtime folder in which a socket named
    // "compositor" takes connections; no X server answers display :9876.
    // "$SOCKET" is the number of a connected socket's descriptor,
    // "$UNCONNECTED" of a socket connected to nothing, "$CLOSED" of a
    // descriptor closed again.
    // "looked" is what the line names between its parentheses, or "" where
    // Qt's failure is not for want of a display and Qt's message stands.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    // The order is fixed: DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET, QT_QPA_PLATFORM, then the
    // options. WAYLAND_SOCKET and the options appear only where given, while the other three are
    // named even when not set.
    QTest::addColumn<QString>("looked");

    const QStringList bare{QStringLiteral("gradomat")};
    QTest::newRow("nothing set, as on a console")
        << QStringList{} << bare
        << "DISPLAY is not set, WAYLAND_DISPLAY is not set, QT_QPA_PLATFORM is not set";
    QTest::newRow("an X display and a Wayland socket that nothing answers")
        << QStringList{"DISPLAY=:9876", "WAYLAND_DISPLAY=gone", "XDG_RUNTIME_DIR=$RUNTIME"} << bare
        << "DISPLAY=:9876 does not answer, WAYLAND_DISPLAY=gone does not answer, "
           "QT_QPA_PLATFORM is not set";
    // The compositor is listening, but a bare name is looked up in XDG_RUNTIME_DIR, which this row
    // leaves out.
    QTest::newRow("a Wayland socket without a runtime folder to find it in")
        << QStringList{"WAYLAND_DISPLAY=compositor"} << bare
        << "DISPLAY is not set, WAYLAND_DISPLAY=compositor does not answer, QT_QPA_PLATFORM is not set";
    // The same compositor would answer here, so "does not answer" must be missing after its name:
    // the line may say that only of what was tried.
    QTest::newRow("X11 chosen: the Wayland socket is not tried")
        << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=compositor", "XDG_RUNTIME_DIR=$RUNTIME"}
        << bare << "DISPLAY is not set, WAYLAND_DISPLAY=compositor, QT_QPA_PLATFORM=xcb";
    QTest::newRow("the display and platform on the command line are named too")
        << QStringList{} << QStringList{"gradomat", "-display", ":9876", "-platform", "xcb"}
        << "DISPLAY is not set, WAYLAND_DISPLAY is not set, QT_QPA_PLATFORM is not set, "
           "-display :9876, -platform xcb";

    QTest::newRow("a compositor answers: another failure")
        << QStringList{"WAYLAND_DISPLAY=compositor", "XDG_RUNTIME_DIR=$RUNTIME"} << bare << "";
    QTest::newRow("a compositor answers at the path WAYLAND_DISPLAY names")
        << QStringList{"WAYLAND_DISPLAY=$RUNTIME/compositor"} << bare << "";
    // One display that answers is enough to keep the line away, whatever the others do.
    QTest::newRow("a compositor answers behind an X display that does not")
        << QStringList{"DISPLAY=:9876", "WAYLAND_DISPLAY=compositor", "XDG_RUNTIME_DIR=$RUNTIME"} << bare
        << "";
    // A compositor that starts the program hands it a connected socket, and
    // libwayland then looks at nothing else.
    QTest::newRow("a socket a compositor handed over answers")
        << QStringList{"WAYLAND_SOCKET=$SOCKET"} << bare << "";
    QTest::newRow("a socket handed over answers beside a WAYLAND_DISPLAY that does not")
        << QStringList{"DISPLAY=:9876", "WAYLAND_DISPLAY=gone", "WAYLAND_SOCKET=$SOCKET",
                       "XDG_RUNTIME_DIR=$RUNTIME"}
        << bare << "";
    QTest::newRow("a socket handed over that is connected to nothing does not answer")
        << QStringList{"WAYLAND_SOCKET=$UNCONNECTED"} << bare
        << "DISPLAY is not set, WAYLAND_DISPLAY is not set, WAYLAND_SOCKET=$UNCONNECTED does not "
           "answer, QT_QPA_PLATFORM is not set";
    QTest::newRow("a descriptor handed over that is no longer open does not answer")
        << QStringList{"WAYLAND_SOCKET=$CLOSED"} << bare
        << "DISPLAY is not set, WAYLAND_DISPLAY is not set, WAYLAND_SOCKET=$CLOSED does not "
           "answer, QT_QPA_PLATFORM is not set";
    // The blank after the number is what spoils it. With descriptor 7 the value is "7 ", and the
    // expected text has two blanks before "does": the value's own and the sentence's.
    QTest::newRow("a handed socket that is no number is no display, whatever WAYLAND_DISPLAY names")
        << QStringList{"WAYLAND_SOCKET=$SOCKET ", "WAYLAND_DISPLAY=compositor", "XDG_RUNTIME_DIR=$RUNTIME"}
        << bare
        << "DISPLAY is not set, WAYLAND_DISPLAY=compositor, WAYLAND_SOCKET=$SOCKET  does not answer, "
           "QT_QPA_PLATFORM is not set";
    QTest::newRow("X11 chosen: the socket handed over is not tried")
        << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_SOCKET=$SOCKET"} << bare
        << "DISPLAY is not set, WAYLAND_DISPLAY is not set, WAYLAND_SOCKET=$SOCKET, QT_QPA_PLATFORM=xcb";
    QTest::newRow("offscreen chosen needs no display")
        << QStringList{"QT_QPA_PLATFORM=offscreen"} << bare << "";
    // One platform in the list that can do without a display is enough: if Qt still fails, a
    // missing display was not the cause.
    QTest::newRow("a platform after X11 needs no display")
        << QStringList{"QT_QPA_PLATFORM=xcb;offscreen"} << bare << "";
    // The option overrides the variable; with xcb from the environment alone the line would be
    // written.
    QTest::newRow("-platform offscreen needs no display")
        << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{"gradomat", "-platform", "offscreen"} << "";
}

void PlatformChoiceTest::namesWhatItLookedAtWhereNoDisplayAnswers()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, looked);

    // Declared before the socket inside it, so it is destroyed after it and removes the socket's
    // file with the folder.
    const QTemporaryDir runtimeDir;
    QVERIFY(runtimeDir.isValid());
    const ListeningSocket compositor(runtimeDir.filePath(QStringLiteral("compositor")));
    QVERIFY(compositor.listening());

    // Made after the compositor's socket, which would otherwise be likely to take the number just
    // closed and turn "$CLOSED" into an open descriptor.
    const HandedSockets handed;
    QVERIFY(handed.made());

    const QString line = noDisplayLine(
        environmentOf(environment, runtimeDir.path(), handed.standIns()), arguments);
    if (looked.isEmpty()) {
        QCOMPARE(line, QString());
        return;
    }
    QCOMPARE(line, QStringLiteral("gradomat: no display to show the window on (%1); "
                                  "start Gradomat from a desktop session")
                       .arg(withStandIns(looked, handed.standIns())));
}

// Runs with a QCoreApplication, which loads no display platform, so these tests need no display
// themselves.
QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "tst_platformchoice.moc"

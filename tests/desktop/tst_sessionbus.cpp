// Which session bus, accessibility bus and runtime folder the program hands
// Qt, from its environment: none started, none made, and a screen reader's
// bus still found.

#include "runtimefolder.h"
#include "sessionbus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using gradomat::accessibilityBusToRequest;
using gradomat::runtimeFolderToRequest;
using gradomat::sessionBusToRequest;

namespace {

// NAME=value entries as an environment; "$RUNTIME" in a value stands for
// runtimeDir.
QProcessEnvironment environmentOf(const QStringList &entries, const QString &runtimeDir = {})
{
    QProcessEnvironment variables;
    for (const QString &entry : entries) {
        // Only the first "=" splits an entry, because D-Bus addresses contain more of them:
        // "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus" gives the value
        // "unix:path=/run/user/1000/bus".
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        QString value = entry.mid(equals + 1);
        value.replace(QLatin1String("$RUNTIME"), runtimeDir);
        // An entry that ends at its "=" is inserted with an empty value, so a row can tell a
        // variable that is set but empty from one that is absent.
        variables.insert(entry.left(equals), value);
    }
    return variables;
}

// A Unix socket file at path, as a bus daemon leaves it.
bool makeSocket(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // It is bind() that creates the socket file, and it fails if the path already exists, so each
    // call needs a path not yet taken.
    const bool made = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the file: the path stays a socket with nobody
    // listening on it.
    if (socket >= 0)
        ::close(socket);
    return made;
}

// What a function returned, as the test names it: "(left)" for nothing.
QByteArray shown(const std::optional<QByteArray> &value)
{
    // An optional that holds an empty array is shown as empty, not as "(left)", so returning
    // nothing and returning an empty value stay distinct.
    return value.value_or("(left)");
}

} // namespace

// Qt Test runs each slot once per row of its _data slot. The rows pass their environment as an
// object, so the variables of the test process itself are never changed.
class SessionBusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sessionBus_data();
    void sessionBus();
    void accessibilityBus_data();
    void accessibilityBus();
    void runtimeFolder_data();
    void runtimeFolder();
};

void SessionBusTest::sessionBus_data()
{
    // The column names and types must match the QFETCH lines in sessionBus(), which are checked
    // only at run time.
    QTest::addColumn<QStringList>("environment");
    // What the runtime folder holds at "bus": nothing, a socket or a file.
    QTest::addColumn<QString>("busInRuntime");
    QTest::addColumn<QByteArray>("expected");

    // The runtime folder is empty in this row, so "(left)" can come only from the address in the
    // variable.
    QTest::newRow("a desktop session names its bus: left to Qt")
        << QStringList{"DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus", "XDG_RUNTIME_DIR=$RUNTIME"}
        << "" << QByteArray("(left)");
    QTest::newRow("a bus at its usual place in the runtime folder: left for libdbus to find")
        << QStringList{"XDG_RUNTIME_DIR=$RUNTIME"} << "socket" << QByteArray("(left)");
    QTest::newRow("ssh -X with a runtime folder but no bus: none, so none is started")
        << QStringList{"XDG_RUNTIME_DIR=$RUNTIME"} << "" << QByteArray("disabled:");
    // Together with the socket row, this shows that a mere entry named "bus" is not enough: its
    // file type decides.
    QTest::newRow("a file, not a socket, where the bus would be: none")
        << QStringList{"XDG_RUNTIME_DIR=$RUNTIME"} << "file" << QByteArray("disabled:");
    QTest::newRow("neither a bus nor a runtime folder: none")
        << QStringList{} << "" << QByteArray("disabled:");
    QTest::newRow("an empty address counts as none")
        << QStringList{"DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR=$RUNTIME"} << "" << QByteArray("disabled:");
}

void SessionBusTest::sessionBus()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, busInRuntime);
    QFETCH(QByteArray, expected);
    // A new folder for every row, removed on return, so a socket or file from one row cannot reach
    // the next.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QString bus = runtime.filePath(QStringLiteral("bus"));
    if (busInRuntime == QLatin1String("socket"))
        QVERIFY(makeSocket(bus));
    if (busInRuntime == QLatin1String("file")) {
        // Opening for writing creates the file; it closes at the end of the block but stays on
        // disk for the call below.
        QFile file(bus);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(shown(sessionBusToRequest(environmentOf(environment, runtime.path()))), expected);
}

void SessionBusTest::accessibilityBus_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("announced");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray screenReaderBus("unix:path=/run/user/1000/at-spi/bus_0,guid=0123456789abcdef");
    QTest::newRow("a screen reader's bus announced on the display: handed to Qt")
        << QStringList{} << screenReaderBus << screenReaderBus;
    QTest::newRow("no screen reader, nothing announced: left")
        << QStringList{} << QByteArray() << QByteArray("(left)");
    // Both addresses are present here, so the row tests which one takes precedence; the user's is
    // not returned but stays in the environment.
    QTest::newRow("the user named a bus: the user's wins")
        << QStringList{"AT_SPI_BUS_ADDRESS=unix:path=/tmp/example"} << screenReaderBus << QByteArray("(left)");
}

void SessionBusTest::accessibilityBus()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, announced);
    QFETCH(QByteArray, expected);
    // The announced address is a plain argument, so no display has to carry it.
    QCOMPARE(shown(accessibilityBusToRequest(environmentOf(environment), announced)), expected);
}

void SessionBusTest::runtimeFolder_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("sessionFolder");
    QTest::addColumn<QByteArray>("expected");

    // A folder is passed in as well, so this row fails if the variable is ignored.
    QTest::newRow("the session names its runtime folder: left")
        << QStringList{"XDG_RUNTIME_DIR=/run/user/1000"} << QByteArray("/run/user/1000") << QByteArray("(left)");
    QTest::newRow("unset, the user's folder there all the same: Qt is pointed to it")
        << QStringList{} << QByteArray("/run/user/1000") << QByteArray("/run/user/1000");
    QTest::newRow("unset and no folder of the user's: left, and none is made")
        << QStringList{} << QByteArray() << QByteArray("(left)");
    QTest::newRow("set but empty, as unset")
        << QStringList{"XDG_RUNTIME_DIR="} << QByteArray("/run/user/1000") << QByteArray("/run/user/1000");
}

void SessionBusTest::runtimeFolder()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, sessionFolder);
    QFETCH(QByteArray, expected);
    QCOMPARE(shown(runtimeFolderToRequest(environmentOf(environment), sessionFolder)), expected);
}

// The guiless main creates a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(SessionBusTest)
#include "tst_sessionbus.moc"

// The unseen announcer: what a screen reader hears of each message, and that
// nothing of it is seen or reached.

#include "announcer.h"
#include "listeningreader.h"
#include "notificationlines.h"

#include <QImage>
#include <QWidget>

#include <memory>

using namespace gradomat;
using namespace gradomat::testing;

// Drives an Announcer inside a shown window and checks its widget state, what it draws and the
// accessibility events it raises. The tests share the record that heard() returns; init() builds a
// new window for each test row and empties that record, so a test reads only what came after its
// own setup.
class AnnouncerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { listenAsAScreenReader(); }
    void init();
    void cleanup() { m_window.reset(); }

    void isNeitherSeenNorReached();
    void eachMessageIsToldAsItIsShown_data();
    void eachMessageIsToldAsItIsShown();

private:
    std::unique_ptr<QWidget> m_window;
    // Belongs to m_window as its child, so it dies with the window in cleanup() and is not deleted
    // separately.
    Announcer *m_announcer = nullptr;
};

void AnnouncerTest::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(100, 50);
    m_announcer = new Announcer(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Comes last because creating and showing the window can raise events of its own.
    heard().clear();
}

void AnnouncerTest::isNeitherSeenNorReached()
{
    m_announcer->announce(QStringLiteral("98.6 Fahrenheit"));
    QVERIFY(m_announcer->isVisible());
    QCOMPARE(m_announcer->focusPolicy(), Qt::NoFocus);
    QVERIFY(m_announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(m_announcer->size(), QSize(1, 1));
    // It draws nothing, not even a background.
    QImage drawn(m_announcer->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    m_announcer->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(drawn.pixelColor(0, 0), QColor(Qt::transparent));

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_announcer);
    QCOMPARE(face->role(), QAccessible::Notification);
    // Spoken once, and on the braille line: the message is the one label of
    // a notification whose name does not hold it.
    QCOMPARE(spokenOf(face), "98.6 Fahrenheit");
    QCOMPARE(brailledOf(face), "98.6 Fahrenheit");
    QCOMPARE(face->childCount(), 1);
    QAccessibleInterface *told = face->child(0);
    QCOMPARE(face->indexOfChild(told), 0);
    QCOMPARE(told->parent()->object(), m_announcer);
    QVERIFY(!told->state().invisible);
    // A reader finds it where the announcer is, and it stays the same part.
    QVERIFY(told->rect().intersects(face->rect()));
    m_announcer->announce(QStringLiteral("Integer results"));
    QCOMPARE(face->child(0), told);
    QCOMPARE(told->text(QAccessible::Name), "Integer results");
}

void AnnouncerTest::eachMessageIsToldAsItIsShown_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("one message") << QStringList{"98.6 Fahrenheit"};
    QTest::newRow("two messages, in their order") << QStringList{"Integer results", "Examples hidden"};
    // A notification is spoken as it appears: the same text again must
    // appear again.
    QTest::newRow("the same message twice, told twice") << QStringList{"100 Celsius", "100 Celsius"};
}

// Each message: first the new name of the label that holds it, then the
// notification appears with it.
void AnnouncerTest::eachMessageIsToldAsItIsShown()
{
    QFETCH(QStringList, messages);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_announcer);
    QStringList told;
    for (const QString &message : std::as_const(messages)) {
        heard().clear();
        m_announcer->announce(message);
        for (const HeardEvent &event : heard()) {
            if (event.type == QAccessible::NameChanged && event.partOf == m_announcer)
                told << "named " + event.name;
            else if (event.type == QAccessible::ObjectShow && event.object == m_announcer)
                told << "shown " + spokenOf(face);
        }
    }
    QStringList expected;
    for (const QString &message : std::as_const(messages))
        expected << "named " + message << "shown " + message;
    QCOMPARE(told, expected);
}

QTEST_MAIN(AnnouncerTest)
#include "tst_announcer.moc"

// The closed list of the examples' kind as a screen reader meets it, on a
// bare list: it reads its entry once, holds its drop-down as its one child,
// and opens and closes it by its action.

#include "exampleslist.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QHash>

#include <memory>

using namespace gradomat;
using namespace gradomat::testing;

class AccessibleDropDownBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_window.reset(); }

    void closedListReadsItsEntryOnce_data();
    void closedListReadsItsEntryOnce();

private:
    std::unique_ptr<ExamplesListWindow> m_window;
};

void AccessibleDropDownBoxTest::init()
{
    m_window = std::make_unique<ExamplesListWindow>();
    QVERIFY(m_window->open());
}

void AccessibleDropDownBoxTest::closedListReadsItsEntryOnce_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("keys"); // in the list, with Alt+Down to open it
    QTest::addColumn<QString>("heard");   // name, then value
    using K = QList<int>;

    QTest::newRow("a blank face: the list's name, nothing more") << 21 << K{} << "Examples";
    QTest::newRow("an example shown: the list's name, then the example once") << 0 << K{} << "Examples, Absolute Zero";
    QTest::newRow("an example chosen in the open list")
        << 0 << K{(Qt::AltModifier | Qt::Key_Down).toCombined(), Qt::Key_Down, Qt::Key_Return}
        << "Examples, Helium Freezes";
}

// What a reader says and brailles of the closed list as it comes to it:
// "Examples combo box", then the entry it shows, once, whatever entry that
// is. Readers of Qt 6.8 programs read the value of a box of choices where
// the box hands it over ("valuetext"), and else the drop-down's selected
// entry, which on a blank face has a name the face does not show; Orca 43
// with Qt 6.4, which hands over neither, reads the box's text.
void AccessibleDropDownBoxTest::closedListReadsItsEntryOnce()
{
    QFETCH(int, shown);
    QFETCH(QList<int>, keys);
    QVERIFY(m_window->focusShowing(shown));
    QComboBox *list = m_window->list;
    for (int key : keys) {
        QWidget *target = list->view()->isVisible() ? static_cast<QWidget *>(list->view()) : list;
        QTest::keyClick(target, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    }
    QTRY_VERIFY(!list->view()->isVisible());

    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QVERIFY(box->state().focused);
    QString heard = box->text(QAccessible::Name);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAttributesInterface *attributes = box->attributesInterface();
    QVERIFY(attributes);
    const auto custom = attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
    QVERIFY(custom.contains("valuetext"));
    const QString value = custom.value("valuetext");
#else
    QAccessibleTextInterface *shownText = box->textInterface();
    QVERIFY(shownText);
    const QString value = shownText->text(0, shownText->characterCount());
#endif
    if (!value.isEmpty())
        heard += ", " + value;
    QTEST(heard, "heard");
    // The drop-down is still the box's one child, and the box's action
    // opens and closes it.
    QCOMPARE(box->childCount(), 1);
    QCOMPARE(box->child(0)->object(), list->view());
    QCOMPARE(box->indexOfChild(box->child(0)), 0);
    QVERIFY(box->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    box->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(list->view()->isVisible());
    QVERIFY(box->state().expanded);
    box->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentIndex(), shown + keys.count(Qt::Key_Down));
}

QTEST_MAIN(AccessibleDropDownBoxTest)
#include "tst_accessibledropdownbox.moc"

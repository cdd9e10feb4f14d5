// QLineEdit's inner line control, found by its class name: with its signals
// blocked, a selection changes unheard.

#include "linecontrol.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

using namespace gradomat;

class LineControlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blockedItChangesTheSelectionUnheard();
};

// A Qt that renames the class must fail here, not go on speaking every
// focus change.
void LineControlTest::blockedItChangesTheSelectionUnheard()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QWidgetLineControl")));
    QLineEdit field(QStringLiteral("98.6"));
    QObject *control = lineControlOf(&field);
    QVERIFY(control);
    QSignalSpy heard(&field, &QLineEdit::selectionChanged);
    {
        const QSignalBlocker quietly(control);
        field.selectAll();
        field.deselect();
    }
    QCOMPARE(heard.size(), 0);
    field.selectAll();
    QCOMPARE(heard.size(), 1);
}

QTEST_MAIN(LineControlTest)
#include "tst_linecontrol.moc"

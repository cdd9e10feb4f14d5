// Typing over a selected text: the edit QLineEdit makes, undone and redone
// in one step, on a bare line edit.

#include "typingover.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace gradomat;

class TypingOverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appliesToPlainCharactersOverASelection_data();
    void appliesToPlainCharactersOverASelection();
    void replacesTheSelectionAndUndoesInOneStep();
    void anotherChangeEndsTheStep();
};

void TypingOverTest::appliesToPlainCharactersOverASelection_data()
{
    QTest::addColumn<bool>("selected");
    // The flags travel through the table as an int and become Qt::KeyboardModifiers again when the
    // key event is built.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("applies");
    QTest::newRow("a digit over a selection") << true << int(Qt::NoModifier) << "5" << true;
    QTest::newRow("a shifted character over a selection")
        << true << int(Qt::ShiftModifier) << "%" << true;
    QTest::newRow("a keypad digit over a selection") << true << int(Qt::KeypadModifier) << "5" << true;
    QTest::newRow("a digit with no selection") << false << int(Qt::NoModifier) << "5" << false;
    QTest::newRow("a key with Ctrl held") << true << int(Qt::ControlModifier) << "5" << false;
    // An empty text, as a key that writes no character gives, must not count as typing, even with
    // a selection to replace.
    QTest::newRow("nothing typed") << true << int(Qt::NoModifier) << "" << false;
}

void TypingOverTest::appliesToPlainCharactersOverASelection()
{
    QFETCH(bool, selected);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(bool, applies);
    QLineEdit field(QStringLiteral("98.6"));
    TypingOver over(&field);
    if (selected)
        field.selectAll();
    // The key code is Key_5 in every row, even the one that types "%", so the rows differ only in
    // selection, modifiers and text.
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::KeyboardModifiers(modifiers), typed);
    QCOMPARE(over.appliesTo(key, typed), applies);
}

void TypingOverTest::replacesTheSelectionAndUndoesInOneStep()
{
    QLineEdit field(QStringLiteral("-17.5"));
    TypingOver over(&field);
    // The second argument is a length, not an end: two characters from place 1, leaving the minus
    // sign outside the selection.
    field.setSelection(1, 2); // "17"

    over.type(QStringLiteral("4"));
    QCOMPARE(field.text(), QStringLiteral("-4.5"));
    // The selection began at 1 and one character replaced it, so the cursor stands just after the
    // 4.
    QCOMPARE(field.cursorPosition(), 2);
    QVERIFY(!field.hasSelectedText());

    // One call must bring back the removed "17" and take away the "4" together; stopping halfway
    // would leave "-.5".
    QVERIFY(over.undo());
    QCOMPARE(field.text(), QStringLiteral("-17.5"));
    QVERIFY(over.redo());
    QCOMPARE(field.text(), QStringLiteral("-4.5"));
}

// Once the text has changed by any other way, the field's own undo serves.
void TypingOverTest::anotherChangeEndsTheStep()
{
    QLineEdit field(QStringLiteral("98.6"));
    TypingOver over(&field);
    field.selectAll();
    over.type(QStringLiteral("5"));
    // Goes straight to the field, not through over. The cursor stands after the 5, so the text
    // becomes "50", and undo must then refuse and leave that text as it is.
    field.insert(QStringLiteral("0"));
    QVERIFY(!over.undo());
    QCOMPARE(field.text(), QStringLiteral("50"));
}

// A QLineEdit is a widget and needs a QApplication, which this macro makes before the tests run.
QTEST_MAIN(TypingOverTest)
#include "tst_typingover.moc"

// One temperature field on its own, outside any window: its typing limit over
// every way the user inserts text, the keys it reports as characters, and its
// colours.

#include "contextmenu.h"
#include "darkpalette.h"
#include "entryfield.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>

#include <memory>

using namespace gradomat;

namespace {

// The ways a user puts text into a field.
enum class Insertion {
    Typed,
    PastedWithKeys,
    PastedFromMenu,
    Dropped,
    Committed,
    // An input method's commit in place of the character before the caret,
    // as a correction or a deletion in a handwriting or voice tool.
    CommittedOverTheCharacterBefore,
};

const char *describe(Insertion way)
{
    switch (way) {
    case Insertion::Typed: return "typed";
    case Insertion::PastedWithKeys: return "pasted with Ctrl+V";
    case Insertion::PastedFromMenu: return "pasted from the field's menu";
    case Insertion::Dropped: return "dropped";
    case Insertion::Committed: return "committed by an input method";
    case Insertion::CommittedOverTheCharacterBefore:
        return "committed by an input method over the character before the caret";
    }
    return "";
}

const QList<Insertion> EveryWay = {Insertion::Typed, Insertion::PastedWithKeys,
                                   Insertion::PastedFromMenu, Insertion::Dropped,
                                   Insertion::Committed};
// The ways that insert a whole text at once.
const QList<Insertion> AtOnce = {Insertion::PastedWithKeys, Insertion::PastedFromMenu,
                                 Insertion::Dropped, Insertion::Committed};
// The ways that replace the selection (a drop inserts where it lands).
const QList<Insertion> OverTheSelection = {Insertion::PastedWithKeys, Insertion::PastedFromMenu,
                                           Insertion::Committed};

// A result the program writes, longer than any typing limit.
const QString LongResult = QStringLiteral("-17.7777777777778");
const QString Emoji = QStringLiteral(u"\U0001F600");             // two UTF-16 units
const QString AccentedE = QStringLiteral(u"e\u0301");            // e and a combining acute

QTestEventList keys(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses)
{
    QTestEventList list;
    for (const auto &[key, modifiers] : presses)
        list.addKeyClick(key, modifiers);
    return list;
}

} // namespace

Q_DECLARE_METATYPE(Insertion)

class EntryFieldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_field.reset(); }

    void insertionStaysWithinTheLimit_data();
    void insertionStaysWithinTheLimit();
    void keysHeldWithAModifierObeyTheLimit_data();
    void keysHeldWithAModifierObeyTheLimit();
    void deletingIsAlwaysAllowed_data();
    void deletingIsAlwaysAllowed();
    void programWrittenTextIsNeverCut();

    void keysReportTheirCharacter_data();
    void keysReportTheirCharacter();
    void reportComesBeforeTheFieldTakesTheKey();

    void writesInBlackOnALightBase();
    void staysReadableOnADarkTheme();

    void focusChangesFindTheLineControl();
    void switchingWindowsKeepsTheSelection();

    void commitReplacingAroundTheCaretKeepsTheLimit_data();
    void commitReplacingAroundTheCaretKeepsTheLimit();
    void everyRoadTellsOfItsTextFirst_data();
    void everyRoadTellsOfItsTextFirst();

private:
    void insert(Insertion way, const QString &text);
    void typeCharacters(const QString &text);
    void pasteFromMenu();

    std::unique_ptr<EntryField> m_field;
};

void EntryFieldTest::init()
{
    m_field = std::make_unique<EntryField>("txtTest", "Test", nullptr);
    m_field->resize(300, 22);
    m_field->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_field.get()));
}

void EntryFieldTest::insertionStaysWithinTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("written");       // what the program wrote first
    QTest::addColumn<QTestEventList>("before"); // keys pressed before the insertion
    QTest::addColumn<Insertion>("way");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");
    const auto rows = [](const char *name, int limit, const QString &written,
                         const QTestEventList &before, const QString &inserted,
                         const QString &expected, const QList<Insertion> &ways) {
        for (Insertion way : ways)
            QTest::addRow("%s, %s", name, describe(way))
                << limit << written << before << way << inserted << expected;
    };
    const QTestEventList none;
    const QTestEventList selectAll = keys({{Qt::Key_A, Qt::ControlModifier}});

    rows("typing stops at the limit", 8, "", none, "1234567890", "12345678",
         {Insertion::Typed});
    rows("typing goes on up to the limit after a shorter written text", 8, "2222222", none, "34",
         "22222223", {Insertion::Typed});
    rows("an insertion that would pass the limit is refused whole", 12, "1234567890", none, "555",
         "1234567890", AtOnce);
    rows("an insertion that reaches the limit is taken", 12, "1234567890", none, "55",
         "123456789055", EveryWay);
    rows("a long written result takes nothing more", 12, LongResult, none, "5", LongResult,
         EveryWay);

    // Replacing a long result: what is kept plus what is inserted counts.
    rows("an insertion over a selected long result is refused beyond the limit", 12, LongResult,
         selectAll, "123456789012345", LongResult, OverTheSelection);
    rows("an insertion over a selected long result is taken within the limit", 12, LongResult,
         selectAll, "123456789012", "123456789012", OverTheSelection);
    rows("typing over a selected long result replaces it", 12, LongResult, selectAll, "5", "5",
         {Insertion::Typed});

    // A single-line field holds no line break.
    rows("only the first line of a text with line breaks is inserted", 12, "", none,
         "37\n42\r\n5", "37", AtOnce);
    rows("a Windows line break ends the first line", 12, "", none, "-40\r\n", "-40", AtOnce);
    rows("a paragraph separator ends the first line", 12, "", none, QStringLiteral(u"5\u20296"),
         "5", AtOnce);
    rows("a carriage return alone ends the first line", 12, "", none, "37\r12", "37", AtOnce);
    rows("a line separator ends the first line", 12, "", none, QStringLiteral(u"5\u20286"), "5",
         AtOnce);
    rows("only the first line counts against the limit", 4, "", none, "1234\n5678", "1234",
         AtOnce);
    rows("a paste with nothing before its line break only deletes the selection", 12, LongResult,
         selectAll, "\n5", "", {Insertion::PastedWithKeys, Insertion::PastedFromMenu});

    // The limit counts the characters the user sees, and no character is ever cut in half.
    rows("ten emoji fill a limit of ten", 10, "", none, Emoji.repeated(10), Emoji.repeated(10),
         EveryWay);
    rows("an eleventh emoji typed is refused", 10, "", none, Emoji.repeated(11),
         Emoji.repeated(10), {Insertion::Typed});
    rows("eleven emoji at once are refused, never cut", 10, "", none, Emoji.repeated(11), "",
         AtOnce);
    rows("ten letters with a combining accent fill a limit of ten", 10, "", none,
         AccentedE.repeated(10), AccentedE.repeated(10), EveryWay);
    rows("an eleventh accented letter typed is refused", 10, "", none, AccentedE.repeated(11),
         AccentedE.repeated(10), {Insertion::Typed});
    rows("an accent joining the last letter adds no character", 3, "abe", none,
         QStringLiteral(u"\u0301"), QStringLiteral(u"abe\u0301"), EveryWay);
}

void EntryFieldTest::insertionStaysWithinTheLimit()
{
    QFETCH(int, limit);
    QFETCH(QString, written);
    QFETCH(QTestEventList, before);
    QFETCH(Insertion, way);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    m_field->setTypingLimit(limit);
    m_field->setText(written);
    before.simulate(m_field.get());

    insert(way, inserted);

    QCOMPARE(m_field->text(), expected);
}

// A key held with Alt, or with Shift on the keypad, still writes its
// character; only Ctrl makes it a shortcut that writes nothing.
void EntryFieldTest::keysHeldWithAModifierObeyTheLimit_data()
{
    QTest::addColumn<QTestEventList>("presses");
    QTest::addColumn<QString>("expected");
    const auto held = [](Qt::KeyboardModifiers modifiers) {
        QTestEventList presses;
        for (char digit : {'4', '5', '6'})
            presses.addKeyClick(digit, modifiers);
        return presses;
    };
    QTest::newRow("digits with Alt stop at the limit") << held(Qt::AltModifier) << "1234";
    QTest::newRow("digits on the keypad stop at the limit") << held(Qt::KeypadModifier) << "1234";
    QTest::newRow("digits with Ctrl write nothing") << held(Qt::ControlModifier) << "123";
}

void EntryFieldTest::keysHeldWithAModifierObeyTheLimit()
{
    QFETCH(QTestEventList, presses);
    QFETCH(QString, expected);
    m_field->setTypingLimit(4);
    m_field->setText("123");
    presses.simulate(m_field.get());
    QCOMPARE(m_field->text(), expected);
}

void EntryFieldTest::deletingIsAlwaysAllowed_data()
{
    QTest::addColumn<QTestEventList>("presses");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Backspace shortens a long result")
        << keys({{Qt::Key_Backspace, Qt::NoModifier}}) << LongResult.chopped(1);
    QTest::newRow("Delete at its start shortens a long result")
        << keys({{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier}})
        << LongResult.mid(1);
    QTest::newRow("Backspace and Delete at both ends")
        << keys({{Qt::Key_Backspace, Qt::NoModifier},
                 {Qt::Key_Home, Qt::NoModifier},
                 {Qt::Key_Delete, Qt::NoModifier}})
        << LongResult.mid(1).chopped(1);
    QTest::newRow("cutting the whole selected result empties the field")
        << keys({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}}) << "";
}

void EntryFieldTest::deletingIsAlwaysAllowed()
{
    QFETCH(QTestEventList, presses);
    QFETCH(QString, expected);
    m_field->setTypingLimit(8);
    m_field->setText(LongResult);
    presses.simulate(m_field.get());
    QCOMPARE(m_field->text(), expected);
}

// QLineEdit's own maxLength would cut what setText writes; the field leaves
// it at its default and keeps a limit of its own.
void EntryFieldTest::programWrittenTextIsNeverCut()
{
    m_field->setTypingLimit(8);
    m_field->setText(LongResult);
    QCOMPARE(m_field->text(), LongResult);
    m_field->setTypingLimit(4);
    QCOMPARE(m_field->text(), LongResult);
    QCOMPARE(m_field->maxLength(), 32767);
}

void EntryFieldTest::keysReportTheirCharacter_data()
{
    QTest::addColumn<QTestEventList>("presses");
    QTest::addColumn<QList<int>>("codes");
    const auto row = [](const char *name, Qt::Key key, Qt::KeyboardModifiers modifiers,
                        QList<int> codes) {
        QTest::newRow(name) << keys({{key, modifiers}}) << codes;
    };
    QTestEventList typed;
    typed.addKeyClicks("-1.5E+3x");
    QTest::newRow("printable characters report their own codes")
        << typed << QList<int>{'-', '1', '.', '5', 'E', '+', '3', 'x'};
    row("Return reports Enter", Qt::Key_Return, Qt::NoModifier, {EnterCode});
    row("keypad Enter reports Enter", Qt::Key_Enter, Qt::KeypadModifier, {EnterCode});
    row("Backspace reports its code", Qt::Key_Backspace, Qt::NoModifier, {BackspaceCode});
    row("Escape reports its code", Qt::Key_Escape, Qt::NoModifier, {EscapeCode});
    row("Left arrow reports nothing", Qt::Key_Left, Qt::NoModifier, {});
    row("Home reports nothing", Qt::Key_Home, Qt::NoModifier, {});
    row("End reports nothing", Qt::Key_End, Qt::NoModifier, {});
    row("Delete reports nothing", Qt::Key_Delete, Qt::NoModifier, {});
    row("F2 reports nothing", Qt::Key_F2, Qt::NoModifier, {});
    row("Tab reports nothing", Qt::Key_Tab, Qt::NoModifier, {});
    row("Shift alone reports nothing", Qt::Key_Shift, Qt::ShiftModifier, {});
    row("Control alone reports nothing", Qt::Key_Control, Qt::ControlModifier, {});
    row("Ctrl+C copies without reporting", Qt::Key_C, Qt::ControlModifier, {});
    row("Ctrl+V pastes without reporting", Qt::Key_V, Qt::ControlModifier, {});
    row("Ctrl+A selects all without reporting", Qt::Key_A, Qt::ControlModifier, {});
    row("Alt+O is a menu's key, not typing", Qt::Key_O, Qt::AltModifier, {});
}

void EntryFieldTest::keysReportTheirCharacter()
{
    QFETCH(QTestEventList, presses);
    QFETCH(QList<int>, codes);
    QSignalSpy reports(m_field.get(), &EntryField::characterKeyPressed);
    presses.simulate(m_field.get());
    QList<int> reported;
    for (const QList<QVariant> &report : std::as_const(reports))
        reported.append(report.first().toInt());
    QCOMPARE(reported, codes);
}

// Whoever listens sees the text as it was before the key: the first key
// after an example must empty the fields before the field takes it.
void EntryFieldTest::reportComesBeforeTheFieldTakesTheKey()
{
    QStringList textsWhenReported;
    connect(m_field.get(), &EntryField::characterKeyPressed, this,
            [&] { textsWhenReported.append(m_field->text()); });
    QTest::keyClicks(m_field.get(), "12");
    QTest::keyClick(m_field.get(), Qt::Key_Backspace);
    QCOMPARE(textsWhenReported, QStringList({"", "1", "12"}));
    QCOMPARE(m_field->text(), QString("1"));
}

void EntryFieldTest::writesInBlackOnALightBase()
{
    const QPalette colours = m_field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(colours.color(group, QPalette::Text), QColor(Qt::black));
        QVERIFY(colours.color(group, QPalette::Base).lightness() >= 128);
    }
}

// Black text on a dark theme's dark base would be unreadable; the field
// keeps a light base there, also when the theme changes while it is shown.
void EntryFieldTest::staysReadableOnADarkTheme()
{
    const QPalette light = QApplication::palette();
    QApplication::setPalette(testing::darkDesktopPalette());
    QApplication::processEvents();
    const QPalette changed = m_field->palette();
    const QPalette created = EntryField("txtNew", "New", nullptr).palette();
    QApplication::setPalette(light);

    for (const QPalette &colours : {changed, created}) {
        QCOMPARE(colours.color(QPalette::Text), QColor(Qt::black));
        QVERIFY(colours.color(QPalette::Base).lightness() >= 128);
    }
}

// The field makes its focus changes quietly through QLineEdit's internal
// line control, which it finds by its class name: a Qt that renames that
// class must fail here rather than let every focus change be spoken.
void EntryFieldTest::focusChangesFindTheLineControl()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QWidgetLineControl")));
    QWidget window;
    auto *field = new EntryField(QStringLiteral("txtFocused"), QStringLiteral("Focused"), &window);
    auto *next = new QLineEdit(&window);
    next->move(0, 40);
    field->setText(QStringLiteral("98.6"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    next->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(next->hasFocus());
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), QStringLiteral("98.6"));
    next->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(next->hasFocus());
    QVERIFY(!field->hasSelectedText());
}

// QLineEdit keeps the selection when the focus leaves for another window or
// a popup, and the user finds it again on coming back.
void EntryFieldTest::switchingWindowsKeepsTheSelection()
{
    m_field->setText(QStringLiteral("98.6"));
    m_field->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    m_field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_field->hasFocus());
    m_field->setSelection(1, 2);

    QWidget other;
    other.resize(100, 30);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(m_field->selectedText(), QStringLiteral("8."));
    m_field->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    QTRY_VERIFY(m_field->hasFocus());

    QCOMPARE(m_field->selectedText(), QStringLiteral("8."));
}

void EntryFieldTest::commitReplacingAroundTheCaretKeepsTheLimit_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<int>("replacementStart"); // from the caret, at the end
    QTest::addColumn<int>("replacementLength");
    QTest::addColumn<QString>("expected");
    QTest::newRow("replacing the character before the caret at the limit is taken")
        << "123456789012" << "5" << -1 << 1 << "123456789015";
    QTest::newRow("replacing two characters with three at the limit is refused")
        << "123456789012" << "555" << -2 << 2 << "123456789012";
    QTest::newRow("replacing one character with an emoji at the limit is taken")
        << "123456789012" << Emoji << -1 << 1 << "12345678901" + Emoji;
    QTest::newRow("a replacement from far before the start begins at the start")
        << "123" << "5" << -100 << 1 << "523";
}

// An input method replaces text around the caret (a correction, a
// composed character): what it leaves counts against the limit, not what
// it adds.
void EntryFieldTest::commitReplacingAroundTheCaretKeepsTheLimit()
{
    QFETCH(QString, written);
    QFETCH(QString, committed);
    QFETCH(int, replacementStart);
    QFETCH(int, replacementLength);
    QFETCH(QString, expected);
    m_field->setTypingLimit(12);
    m_field->setText(written);

    QInputMethodEvent commit;
    commit.setCommitString(committed, replacementStart, replacementLength);
    QApplication::sendEvent(m_field.get(), &commit);

    QCOMPARE(m_field->text(), expected);
}

void EntryFieldTest::everyRoadTellsOfItsTextFirst_data()
{
    QTest::addColumn<Insertion>("way");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("told");
    QTest::addColumn<QString>("landed"); // what the field holds in the end
    for (Insertion way : AtOnce) {
        QTest::addRow("a number, %s", describe(way)) << way << "37" << true << "37";
        QTest::addRow("nothing a key could type, %s", describe(way))
            << way << "\t\x01" << false << "100";
        QTest::addRow("more than even an empty field takes, %s", describe(way))
            << way << "1234567890123" << false << "100";
        // Judged by the field it lands in, emptied, not by the one it found.
        QTest::addRow("as much as the emptied field takes, %s", describe(way))
            << way << "123456789012" << true << "123456789012";
    }
    const Insertion over = Insertion::CommittedOverTheCharacterBefore;
    QTest::addRow("a digit, %s", describe(over)) << over << "7" << true << "7";
    QTest::addRow("nothing, %s", describe(over)) << over << "" << true << "";
}

// Every road but a typed key tells of the text before it lands, so that a
// listener can do first what it does for a key (the window empties the
// fields of an example): the text then lands in the field as the listener
// left it. A road that brings nothing the field could take tells nothing;
// one that only takes text away tells as Backspace does.
void EntryFieldTest::everyRoadTellsOfItsTextFirst()
{
    QFETCH(Insertion, way);
    QFETCH(QString, inserted);
    QFETCH(bool, told);
    QFETCH(QString, landed);
    m_field->setTypingLimit(12);
    m_field->setText(QStringLiteral("100"));
    QStringList textsWhenTold;
    connect(m_field.get(), &EntryField::textArriving, this, [&] {
        textsWhenTold.append(m_field->text());
        m_field->setText(QString());
    });

    insert(way, inserted);

    QCOMPARE(textsWhenTold, told ? QStringList{"100"} : QStringList{});
    QCOMPARE(m_field->text(), landed);
}

void EntryFieldTest::insert(Insertion way, const QString &text)
{
    switch (way) {
    case Insertion::Typed:
        typeCharacters(text);
        break;
    case Insertion::PastedWithKeys:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(m_field.get(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Insertion::PastedFromMenu:
        QApplication::clipboard()->setText(text);
        pasteFromMenu();
        break;
    case Insertion::Dropped: {
        QMimeData data;
        data.setText(text);
        // Behind the end of the text, which the field is wide enough to show whole.
        const QPointF behindTheText(m_field->width() - 5, m_field->height() / 2);
        QDragEnterEvent enter(behindTheText.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(m_field.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(behindTheText, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_field.get(), &drop);
        break;
    }
    case Insertion::Committed: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(m_field.get(), &commit);
        break;
    }
    case Insertion::CommittedOverTheCharacterBefore: {
        QInputMethodEvent commit;
        commit.setCommitString(text, -1, 1);
        QApplication::sendEvent(m_field.get(), &commit);
        break;
    }
    }
}

// One key press for each character the user sees, as a keyboard or a
// compose key delivers it: an emoji or an accented letter comes whole.
void EntryFieldTest::typeCharacters(const QString &text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end != -1;
         end = characters.toNextBoundary()) {
        QTest::sendKeyEvent(QTest::Click, m_field.get(), Qt::Key_unknown,
                            text.mid(start, end - start), Qt::NoModifier);
        start = end;
    }
}

// Opens the field's context menu as the menu key does and chooses Paste.
void EntryFieldTest::pasteFromMenu()
{
    testing::pasteFromContextMenu(m_field.get());
}

QTEST_MAIN(EntryFieldTest)
#include "tst_entryfield.moc"

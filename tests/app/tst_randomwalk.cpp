// A long random walk through the main window: keys in the shown fields,
// choices in the list and in the Options menu. After every step the window
// must agree with a small model of what the user should see.
//
// The walk is seeded with a fixed seed, so that every run checks the same
// walk; GRADOMAT_WALK_SEED=<n> walks another one (to explore) or replays the
// walk a failure names.

#include "windowfixture.h"

#include "conversions.h"
#include "exampletable.h"

#include <QMenuBar>

#include <algorithm>
#include <array>
#include <random>

using namespace gradomat;
using namespace gradomat::testing;

namespace {

// Applies the same random steps to Model and to the real window and stops at the first
// disagreement. takeStep() draws a step, updates m_model, sends the matching key or choice through
// m_fixture and names the step; checkAgreement() then compares both sides. The model calls the
// program's own conversion, flooring and example table, so the walk tests how the window uses them
// rather than their arithmetic. Each draw advances one shared generator, so adding or reordering
// draws changes the walk that a seed stands for.
constexpr int Steps = 6000;
constexpr quint32 DefaultSeed = 20260101;

const QStringList FieldNames = {"txtCels", "txtFahr", "txtKelv", "txtRank"};
// These values index FieldNames, texts and carets alike. The two fields shown only in the
// Scientific view come last, which limit() and the choice of a field in takeStep() rely on.
enum Field { Celsius, Fahrenheit, Kelvin, Rankine };

// What the user should see, kept apart from the window.
struct Model
{
    QStringList texts = {"", "", "", ""};
    // Where typing goes in each field: the window leaves the caret at the
    // start of every text it writes, but the field being typed in keeps its
    // caret when the Integer rounding rewrites it.
    std::array<qsizetype, 4> carets{};
    // No entry is selected at first, so even the first key counts as a change to the blank entry.
    int selected = -1;
    bool integer = false;
    bool scientific = false;
    bool examplesShown = true;
    int messages = 0;
    int conversions = 0;

    int limit(int field) const
    {
        // The Kelvin and Rankine fields take 8 characters in both views; the other two take 12 in
        // Standard.
        return field >= Kelvin || scientific ? 8 : 12;
    }

    void select(int entry)
    {
        // Selecting the current entry again changes nothing, so typed text survives further keys
        // once the blank entry is selected.
        if (entry == selected)
            return;
        // Set before the nested call, which then sees a change, writes the texts of entry 0 and
        // leaves 0 selected.
        selected = entry;
        if (entry == BackToFirstExample) {
            select(0);
        } else if (entry >= 0 && entry <= BlankExample) {
            const ExampleEntry &row = ExampleTable[static_cast<std::size_t>(entry)];
            for (const auto &[field, text] : {std::pair{Celsius, row.celsius},
                                              {Fahrenheit, row.fahrenheit},
                                              {Kelvin, row.kelvin},
                                              {Rankine, row.rankine}})
                write(field, QString::fromUtf8(text.data(), qsizetype(text.size())));
        }
    }

    void type(int field, QChar character)
    {
        // Comes first because it may empty every field and reset the carets: with 100 from an
        // example, typing 5 gives "5". The entry changes even if the field is too full to take the
        // key.
        select(BlankExample);
        // Text longer than the limit stays, but blocks typing: 12 characters under a limit of 8
        // need five deletions before a key fits.
        if (texts[field].size() < limit(field))
            texts[field].insert(carets[field]++, character);
    }

    void backspace(int field)
    {
        select(BlankExample);
        // At caret 0 nothing is removed, though the blank entry has been selected all the same.
        if (carets[field] > 0)
            texts[field].remove(--carets[field], 1);
    }

    void enter(int field)
    {
        select(BlankExample);
        // Read after the selection change, so Enter in a field still filled by an example finds it
        // empty.
        const std::string source = texts[field].toStdString();
        std::optional<ConvertedTexts> results;
        // Lists the fields in the order in which each conversion returns its three texts; that
        // order differs by source scale.
        std::array<int, 3> targets{};
        if (IsNumericText(source)) {
            switch (field) {
            case Celsius:
                results = ConvertFromCelsius(source);
                targets = {Kelvin, Fahrenheit, Rankine};
                break;
            case Fahrenheit:
                results = ConvertFromFahrenheit(source);
                targets = {Kelvin, Rankine, Celsius};
                break;
            case Kelvin:
                results = ConvertFromKelvin(source);
                targets = {Celsius, Rankine, Fahrenheit};
                break;
            default:
                results = ConvertFromRankine(source);
                targets = {Celsius, Kelvin, Fahrenheit};
                break;
            }
        }
        // Text that is not numeric and a conversion without a result both end here: one message,
        // and no field rewritten.
        if (!results) {
            ++messages;
            return;
        }
        ++conversions;
        for (std::size_t i = 0; i < 3; ++i)
            write(targets[i], QString::fromStdString((*results)[i]));
        // Rounding follows the conversion, so the results come from the unrounded source. It
        // rewrites the source field too, which resets its caret; the saved one is put back, cut to
        // the new length. A caret at 4 becomes 2 if the text shrinks to two characters.
        if (integer) {
            const qsizetype caret = carets[field];
            for (int rounded : {Celsius, Fahrenheit, Kelvin, Rankine})
                write(rounded, QString::fromStdString(FloorText(texts[rounded].toStdString())));
            carets[field] = std::min(caret, texts[field].size());
        }
    }

    void write(int field, const QString &text)
    {
        texts[field] = text;
        carets[field] = 0;
    }

    // Only flags change: Integer takes effect at the next conversion, and a narrower view leaves
    // longer texts whole. Separators fall to the default case.
    void choose(int option)
    {
        switch (option) {
        case MainWindow::FloatingPointItem: integer = false; break;
        case MainWindow::IntegerItem: integer = true; break;
        case MainWindow::StandardItem: scientific = false; break;
        case MainWindow::ScientificItem: scientific = true; break;
        case MainWindow::ShowExamplesItem: examplesShown = true; break;
        case MainWindow::HideExamplesItem: examplesShown = false; break;
        default: break;
        }
    }
};

} // namespace

class RandomWalkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useProgramFont(); }
    void init() { m_fixture.open(); }
    void cleanup();

    void windowAgreesWithTheModelAfterEveryStep();

private:
    void takeStep(std::mt19937 &random, QString &step);
    void checkAgreement(const QString &step);

    WindowFixture m_fixture;
    Model m_model;
    quint32 m_seed = 0;
    // Points to a local of the test function, so it is valid only while the walk runs.
    MessageBoxCloser *m_closer = nullptr;
};

void RandomWalkTest::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("Random walk failed with seed %u; replay it with GRADOMAT_WALK_SEED=%u",
                 m_seed, m_seed);
    m_fixture.close();
}

void RandomWalkTest::windowAgreesWithTheModelAfterEveryStep()
{
    const QByteArray chosen = qgetenv("GRADOMAT_WALK_SEED");
    bool valid = false;
    m_seed = chosen.isEmpty() ? DefaultSeed : chosen.toUInt(&valid);
    // The flag is written only when the variable is set, so an empty variable must pass on its
    // own.
    QVERIFY2(chosen.isEmpty() || valid,
             "GRADOMAT_WALK_SEED is not a whole number from 0 to 4294967295");
    qInfo("Seed %u", m_seed);
    std::mt19937 random(m_seed);

    // Must exist before the first step, because an invalid number opens a modal box that would
    // otherwise wait for a user. It lives for the whole walk, so its list grows in step with the
    // model's message count.
    MessageBoxCloser closer;
    m_closer = &closer;
    for (int i = 0; i < Steps; ++i) {
        QString step;
        takeStep(random, step);
        checkAgreement(QStringLiteral("step %1 (%2), seed %3").arg(i).arg(step).arg(m_seed));
        // A failed check returns only from checkAgreement(), so the loop has to ask before it goes
        // on.
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d steps, %d conversions, %d invalid-number messages", Steps, m_model.conversions,
          m_model.messages);
    // A walk without a conversion or without a refusal would prove little, whichever seed was
    // chosen.
    QVERIFY2(m_model.conversions > 0 && m_model.messages > 0, "the walk met both outcomes");
}

void RandomWalkTest::takeStep(std::mt19937 &random, QString &step)
{
    const auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    // Of 20 values, 15 give a key, 2 an example and 3 a menu choice.
    const int kind = pick(20);
    if (kind < 15) {
        // A key in a shown field.
        const int field = m_model.scientific ? pick(4) : pick(2);
        QLineEdit *widget = m_fixture.field(FieldNames[field]);
        // Digits appear twice, making 20 of the 25 characters digits, so that valid numbers are
        // common while signs, points and letters still spoil some.
        const QString characters = "01234567890123456789-.Eae";
        // Draws from 29 values: 0 to 24 type a character, 25 and 26 press Backspace, 27 and 28
        // press Enter.
        const int key = pick(characters.size() + 4);
        if (key < characters.size()) {
            const QChar character = characters[key];
            step = QStringLiteral("type %1 in %2").arg(character).arg(FieldNames[field]);
            m_model.type(field, character);
            QTest::keyClicks(widget, character);
        } else if (key < characters.size() + 2) {
            step = QStringLiteral("Backspace in %1").arg(FieldNames[field]);
            m_model.backspace(field);
            QTest::keyClick(widget, Qt::Key_Backspace);
        } else {
            step = QStringLiteral("Enter in %1 holding '%2'")
                       .arg(FieldNames[field], widget->text());
            m_model.enter(field);
            QTest::keyClick(widget, Qt::Key_Return);
        }
    } else if (kind < 17) {
        // A user cannot pick from a hidden list, so this step leaves both sides alone and is still
        // checked.
        if (!m_model.examplesShown) {
            step = "nothing: the list is hidden";
            return;
        }
        const int entry = pick(23);
        step = QStringLiteral("choose example %1").arg(entry);
        m_model.select(entry);
        m_fixture.chooseExample(entry);
    } else {
        // Includes both separators and items already marked, which must leave window and model
        // agreeing.
        const int option = pick(8);
        step = QStringLiteral("choose option %1").arg(option);
        m_model.choose(option);
        m_fixture.chooseOption(option);
    }
}

void RandomWalkTest::checkAgreement(const QString &step)
{
    const QByteArray where = step.toUtf8();
    const auto checked = [this](int index) { return m_fixture.option(index)->isChecked(); };

    // Each pair has exactly one mark, the one the model expects.
    QVERIFY2(checked(0) != checked(1) && checked(1) == m_model.integer, where);
    QVERIFY2(checked(3) != checked(4) && checked(4) == m_model.scientific, where);
    QVERIFY2(checked(6) != checked(7) && checked(6) == m_model.examplesShown, where);

    // What is shown matches the marks.
    for (const char *name : {"txtKelv", "txtRank", "lblKelv", "lblRank", "lblCels", "lblFahr"})
        QVERIFY2(m_fixture.control(name)->isVisible() == m_model.scientific, where);
    QVERIFY2(m_fixture.field("txtCels")->width() == (m_model.scientific ? 57 : 80), where);
    QVERIFY2(m_fixture.examples()->isVisible() == m_model.examplesShown, where);
    QVERIFY2(m_fixture.clientArea()->height() == (m_model.examplesShown ? 85 : 64), where);
    QVERIFY2(m_fixture.window().height()
                 == m_fixture.window().menuBar()->height() + m_fixture.clientArea()->height(),
             where);

    // Texts, selection and messages.
    QVERIFY2(m_fixture.fieldTexts() == m_model.texts,
             where + ": window " + m_fixture.fieldTexts().join('|').toUtf8() + ", model "
                 + m_model.texts.join('|').toUtf8());
    // Also covers the start, where both are -1, and the return to the first example, where both
    // are 0.
    QVERIFY2(m_fixture.examples()->currentIndex() == m_model.selected, where);
    // The count is a running total, so a box opened by any step other than a refused Enter shows
    // up here as well.
    QVERIFY2(m_closer->shown.size() == m_model.messages, where);
    for (const ShownMessage &message : std::as_const(m_closer->shown))
        QVERIFY2(message.text == "Invalid number, use digits 0-9", where);
}

QTEST_MAIN(RandomWalkTest)
#include "tst_randomwalk.moc"

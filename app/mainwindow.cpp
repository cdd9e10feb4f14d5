#include "mainwindow.h"

#include "aboutwindow.h"
#include "announcer.h"
#include "applicationfont.h"
#include "clientarea.h"
#include "conversions.h"
#include "entryfield.h"
#include "exampletable.h"
#include "fixedframe.h"
#include "focusedwheelcombobox.h"
#include "menubarcommand.h"
#include "menubaredge.h"
#include "pairmenu.h"
#include "pictures.h"
#include "windowicon.h"
#include "windowdesign.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <algorithm>

namespace gradomat {

using namespace windowdesign;

// A field, the rule that converts its text, and the fields that receive the
// results, in the order the rule gives them.
struct MainWindow::ConversionRoute
{
    EntryField *source;
    std::optional<ConvertedTexts> (*rule)(std::string_view);
    std::array<EntryField *, 3> results;
};

namespace {

const QString ApplicationTitle = QStringLiteral("Gradomat");
const QString InvalidNumberMessage = QStringLiteral("Invalid number, use digits 0-9");

// What a screen reader says for the two entries of the list that show
// nothing.
const QString BlankExampleName = QStringLiteral("Blank, empties the fields");
const QString BackToFirstExampleName = QStringLiteral("Blank, shows Absolute Zero");

// The menu's indices name the table's items.
static_assert(optionItemIndex(0, 0) == MainWindow::FloatingPointItem
              && optionItemIndex(0, 1) == MainWindow::IntegerItem
              && optionItemIndex(1, 0) == MainWindow::StandardItem
              && optionItemIndex(1, 1) == MainWindow::ScientificItem
              && optionItemIndex(2, 0) == MainWindow::ShowExamplesItem
              && optionItemIndex(2, 1) == MainWindow::HideExamplesItem);

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString fromText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The picture is always light, so what is written straight onto it is black
// whatever the desktop's palette; a dark theme would make it light and
// unreadable. Only this one role is set: the label keeps it when the desktop
// palette changes while the window is open, and takes every other colour from
// the desktop.
QPalette darkText()
{
    QPalette colours;
    colours.setColor(QPalette::WindowText, Qt::black);
    return colours;
}

// Fits a label's box to its one line of text in the window's font. The edge
// the text is aligned to stays in place; a centred label keeps its centre.
void sizeToText(QLabel *label, const QRect &box, Qt::Alignment alignment)
{
    const QSize textSize(label->fontMetrics().horizontalAdvance(label->text()),
                         textLineHeight(QFontMetricsF(label->font())));
    QRect sized(box.topLeft(), textSize);
    if (alignment & Qt::AlignRight)
        sized.moveRight(box.right());
    else if (alignment & Qt::AlignHCenter)
        sized.moveLeft(box.left() + (box.width() - sized.width()) / 2);
    label->setGeometry(sized);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setUpFrame();
    holdApplicationFont(this);
    createClientArea();
    createControls();
    connectFields();
    createMenus();
    setUpTabOrder();
    placeOnScreen();
    m_announcer = new Announcer(m_clientArea);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { onFocusChanged(now); });
    m_celsius->setFocus();
}

// The focus moves while the controls are destroyed, after this window has
// stopped being a MainWindow.
MainWindow::~MainWindow()
{
    disconnect(m_focusWatch);
}

// A fixed frame with a close box but no minimise or maximise box, and a
// button on the task bar.
void MainWindow::setUpFrame()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ApplicationTitle);
    setWindowIcon(naturalProgramIcon());
    offerEveryIconSizeOnceShown(this, programIcon);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    keepFixedFrame(this);
}

// The window takes exactly the size of the menu bar and the client area, and
// follows the client area when the list of examples is hidden or shown.
void MainWindow::createClientArea()
{
    m_clientArea = new ClientArea(this);
    m_clientArea->setFixedSize(windowdesign::ClientWidth, windowdesign::ClientHeightWithExamples);
    setCentralWidget(m_clientArea);
    QMainWindow::layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Each control as the design table has it, in the table's order, so that
// the fields and the list stand above the labels.
void MainWindow::createControls()
{
    static_assert(std::tuple_size_v<decltype(m_controls)> == Controls.size());
    for (std::size_t row = 0; row < Controls.size(); ++row) {
        switch (Controls[row].kind) {
        case Label:
            createLabel(row);
            break;
        case Field:
            createField(row);
            break;
        case ExamplesList:
            createExamples(row);
            break;
        }
        m_controls[row]->setVisible(Controls[row].standard.shown);
    }
    const auto field = [this](std::size_t row) {
        return static_cast<EntryField *>(m_controls[row]);
    };
    m_celsius = field(indexOf("txtCels"));
    m_fahrenheit = field(indexOf("txtFahr"));
    m_kelvin = field(indexOf("txtKelv"));
    m_rankine = field(indexOf("txtRank"));
}

// A label written straight onto the picture: transparent, never focused,
// dark on the light sky.
void MainWindow::createLabel(std::size_t row)
{
    const ControlDesign &control = Controls[row];
    auto *label = new QLabel(control.text.toString(), m_clientArea);
    label->setObjectName(fromText(control.name));
    label->setAlignment(control.alignment | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setPalette(darkText());
    label->setGeometry(control.box);
    if (control.sizedToText)
        sizeToText(label, control.box, control.alignment);
    m_controls[row] = label;
}

void MainWindow::createField(std::size_t row)
{
    const ControlDesign &control = Controls[row];
    auto *field = new EntryField(fromText(control.name), control.text.toString(), m_clientArea);
    field->setGeometry(control.box);
    field->setTypingLimit(control.standard.typingLimit);
    m_controls[row] = field;
}

void MainWindow::connectFields()
{
    const std::array<ConversionRoute, 4> routes{{
        {m_celsius, ConvertFromCelsius, {m_kelvin, m_fahrenheit, m_rankine}},
        {m_fahrenheit, ConvertFromFahrenheit, {m_kelvin, m_rankine, m_celsius}},
        {m_kelvin, ConvertFromKelvin, {m_celsius, m_rankine, m_fahrenheit}},
        {m_rankine, ConvertFromRankine, {m_celsius, m_kelvin, m_fahrenheit}},
    }};
    for (const ConversionRoute &route : routes) {
        connect(route.source, &EntryField::characterKeyPressed, this,
                [this, route](int code) { onFieldKeyPress(route, code); });
        connect(route.source, &EntryField::textArriving, this, &MainWindow::onFieldTextArriving);
    }
}

// Filled before its change signal is connected: adding the first entry makes
// it current, and that must not write entry 0 into the fields at start.
void MainWindow::createExamples(std::size_t row)
{
    const ControlDesign &control = Controls[row];
    m_examples = new FocusedWheelComboBox(m_clientArea);
    m_examples->setObjectName(fromText(control.name));
    m_examples->setAccessibleName(control.text.toString());
    m_examples->setEditable(false);
    m_examples->setGeometry(control.box);
    for (const ExampleEntry &entry : ExampleTable)
        m_examples->insertItem(entry.index, fromText(entry.label));
    // Heard, not seen: the blank entries say what they do.
    m_examples->setItemData(BlankExample, BlankExampleName, Qt::AccessibleTextRole);
    m_examples->setItemData(BackToFirstExample, BackToFirstExampleName, Qt::AccessibleTextRole);
    m_examples->setCurrentIndex(-1);
    connect(m_examples, &QComboBox::currentIndexChanged, this, &MainWindow::onExampleChanged);
    // Chosen by the user (mouse, keys or wheel), never when this window sets it.
    connect(m_examples, &QComboBox::activated, this, &MainWindow::onExampleChosen);
    m_controls[row] = m_examples;
}

void MainWindow::createMenus()
{
    QMenu *fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    QAction *exitAction = fileMenu->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName(QStringLiteral("mnuExit"));
    connect(exitAction, &QAction::triggered, this, &MainWindow::onExitChosen);

    auto *optionsMenu = new PairMenu(QStringLiteral("&Options"), menuBar());
    menuBar()->addMenu(optionsMenu);
    optionsMenu->setObjectName(QStringLiteral("mnuOptions"));
    for (std::size_t pair = 0; pair < OptionPairs.size(); ++pair) {
        if (pair > 0)
            addOptionItem(optionsMenu, optionItemIndex(pair, 0) - 1, nullptr);
        for (std::size_t choice = 0; choice < 2; ++choice)
            addOptionItem(optionsMenu, optionItemIndex(pair, choice), &OptionPairs[pair].choices[choice]);
        optionsMenu->addPair(m_optionset[std::size_t(optionItemIndex(pair, 0))],
                             m_optionset[std::size_t(optionItemIndex(pair, 1))]);
    }

    // A command on the menu bar itself, with no menu under it. Its window
    // is modal; a screen reader's activation must not wait for it to close.
    auto *aboutAction = new MenuBarCommand(QStringLiteral("&About"), menuBar());
    aboutAction->setObjectName(QStringLiteral("mnuAbout"));
    menuBar()->addAction(aboutAction);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::onAboutChosen);

    keepMenuBarEdgeWhole(menuBar());
}

// An item of the Options menu at its index: one of a pair, checked at start
// when it comes first in its pair, or a separator.
void MainWindow::addOptionItem(QMenu *menu, int index, const OptionChoice *choice)
{
    auto *action = new QAction(menu);
    action->setObjectName(QStringLiteral("mnuOptionset_%1").arg(index));
    action->setProperty("index", index);
    if (choice) {
        action->setText(fromText(choice->caption));
        action->setCheckable(true);
        action->setChecked(index % PlacesPerPair == 0);
    } else {
        action->setSeparator(true);
    }
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, index] { onOptionChosen(index); });
    m_optionset[static_cast<std::size_t>(index)] = action;
}

// Down the left column, then the right one, then the list. Hidden controls
// drop out of the order by themselves.
void MainWindow::setUpTabOrder()
{
    QWidget::setTabOrder(m_celsius, m_fahrenheit);
    QWidget::setTabOrder(m_fahrenheit, m_kelvin);
    QWidget::setTabOrder(m_kelvin, m_rankine);
    QWidget::setTabOrder(m_rankine, m_examples);
}

// The client area's top-left corner goes to its fixed place on the screen;
// the window's own geometry starts at the menu bar above it.
void MainWindow::placeOnScreen()
{
    QMainWindow::layout()->activate();
    setGeometry(QRect(windowdesign::ClientOrigin - m_clientArea->pos(), size()));
}

// Every key press first selects the blank entry; only the first one after an
// example really changes the selection, and that empties the four fields
// before the key acts. Enter then converts the field's text.
void MainWindow::onFieldKeyPress(const ConversionRoute &route, int code)
{
    selectBlankExample();
    if (code != EnterCode)
        return;

    const QString typedText = route.source->text();
    const std::string source = typedText.toStdString();
    // A value the rules cannot carry within the range of a double counts as
    // no number: no field may show an infinity.
    const auto results = IsNumericText(source) ? route.rule(source) : std::nullopt;
    if (!results) {
        showInvalidNumber();
        return;
    }
    for (std::size_t i = 0; i < results->size(); ++i)
        writeField(route.results[i], QString::fromStdString((*results)[i]));

    // The Integer mark at this moment decides. The rounding rewrites the field
    // being typed in too, and typing there goes on where it stood: the caret
    // keeps its place, or the end of the shorter text (37.7 becomes 37).
    if (m_optionset[IntegerItem]->isChecked()) {
        const int caret = route.source->cursorPosition();
        ApplyIntegerMode();
        route.source->setCursorPosition(
            std::min(caret, static_cast<int>(route.source->text().size())));
    }
    announceFields(route.source, typedText);
}

// Text that reaches a field by any other road (a paste, a drop, an input
// method, an assistive tool) is the user's typing too, and starts as a key
// does: after an example, in empty fields. Enter then converts what the
// field shows.
void MainWindow::onFieldTextArriving()
{
    selectBlankExample();
}

// Selecting the blank entry empties the four fields when, and only when, it
// really changes the selection: after start or after an example.
void MainWindow::selectBlankExample()
{
    m_examples->setCurrentIndex(BlankExample);
}

// Says the texts of the fields on show, in their order, each with its scale:
// "37 Celsius, 98.6 Fahrenheit". The field typed in is left out, unless the
// Integer rounding changed what the user typed there.
void MainWindow::announceFields(const EntryField *typedIn, const QString &typedText)
{
    QStringList parts;
    for (const EntryField *field : {m_celsius, m_fahrenheit, m_kelvin, m_rankine}) {
        if (field->isHidden() || (field == typedIn && field->text() == typedText))
            continue;
        const QString scale = field->accessibleName();
        parts << (field->text().isEmpty() ? scale + QStringLiteral(" empty")
                                          : field->text() + u' ' + scale);
    }
    if (!parts.isEmpty())
        m_announcer->announce(parts.join(QStringLiteral(", ")));
}

void MainWindow::ApplyIntegerMode()
{
    for (EntryField *field : {m_fahrenheit, m_celsius, m_rankine, m_kelvin})
        writeField(field, QString::fromStdString(FloorText(field->text().toStdString())));
}

// Every text the program writes is shown from its first character, as in a
// field just filled: a result longer than the field must not show only its
// tail (QLineEdit leaves the caret, and so the view, at the end).
void MainWindow::writeField(EntryField *field, const QString &text)
{
    field->setText(text);
    field->setCursorPosition(0);
}

void MainWindow::showInvalidNumber()
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, InvalidNumberMessage,
                    QMessageBox::Ok, this);
    // The box sizes itself to its text and keeps that size.
    keepFixedFrame(&box);
    labelOkByTheMessage(&box);
    box.exec();
}

// The message read with the OK button that holds the focus, as its label:
// a braille display shows the focused button's line, which holds its label,
// and a screen reader that speaks the box's free texts as it opens leaves out
// a text that labels something, so the message is spoken once, with the
// button. A reader takes a button's label from a label beside it, in the
// same parent: the box's own text labels the button too but stands
// elsewhere, and an unseen twin of it stands beside the button where Qt
// does not read the box's text as the button's label already (Qt 6.11
// finds a button's label anywhere in its window, and the message would be
// read twice).
//
// Workaround: a message box's text is spoken but never reaches the braille line
// Needed by: Orca 43 with Qt 6.4 (Debian 12); Orca 48 with Qt 6.8 (Debian 13)
// Can go when: Orca puts an alert's text on the braille line with its focused button
void MainWindow::labelOkByTheMessage(QMessageBox *box)
{
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!ok || !text || !ok->parentWidget())
        return;
    text->setBuddy(ok);
    if (QAccessibleInterface *button = QAccessible::queryAccessibleInterface(ok)) {
        const auto labels = button->relations(QAccessible::Label);
        if (std::any_of(labels.begin(), labels.end(), [box](const auto &labelled) {
                return labelled.first->text(QAccessible::Name) == box->text();
            }))
            return;
    }
    auto *beside = new QLabel(box->text(), ok->parentWidget());
    beside->setObjectName(QStringLiteral("okLabel"));
    beside->setBuddy(ok);
    beside->hide();
}

// Runs, nested, whenever the selection really changes, also when this
// window sets it.
void MainWindow::onExampleChanged()
{
    const int selected = m_examples->currentIndex();
    if (selected == BackToFirstExample) {
        m_examples->setCurrentIndex(0);
        return;
    }
    if (selected < 0 || selected > BlankExample)
        return;
    // Hidden fields are written too; they show the texts when the view
    // changes.
    const ExampleEntry &entry = ExampleTable[static_cast<std::size_t>(selected)];
    writeField(m_celsius, fromText(entry.celsius));
    writeField(m_fahrenheit, fromText(entry.fahrenheit));
    writeField(m_kelvin, fromText(entry.kelvin));
    writeField(m_rankine, fromText(entry.rankine));
}

// The user chose an entry; the fields already hold its texts (or, for the
// entry that leads back to the first one, those of the first).
void MainWindow::onExampleChosen()
{
    announceFields(nullptr, QString());
}

// Each choice sets its whole state, whatever the state was before: its
// pair's marks, the setting, and what a screen reader hears. A separator,
// or any other index, does nothing.
void MainWindow::onOptionChosen(int index)
{
    const int pair = index / PlacesPerPair;
    const int place = index % PlacesPerPair;
    if (index < 0 || pair >= int(OptionPairs.size()) || place > 1)
        return;
    const OptionPair &options = OptionPairs[std::size_t(pair)];
    const OptionChoice &chosen = options.choices[std::size_t(place)];
    setMarks(index, optionItemIndex(std::size_t(pair), std::size_t(1 - place)));
    applySetting(options.setting, chosen.setsOn);
    m_announcer->announce(fromText(chosen.announcement));
}

void MainWindow::applySetting(OptionSetting setting, bool on)
{
    switch (setting) {
    case OptionSetting::IntegerResults:
        break; // each conversion reads the Integer mark
    case OptionSetting::ScientificView:
        showScientificView(on);
        break;
    case OptionSetting::ExamplesShown:
        showExamples(on);
        break;
    }
}

void MainWindow::setMarks(int checkedItem, int uncheckedItem)
{
    m_optionset[static_cast<std::size_t>(checkedItem)]->setChecked(true);
    m_optionset[static_cast<std::size_t>(uncheckedItem)]->setChecked(false);
}

// The Scientific view puts the Kelvin and Rankine fields in place of the word
// captions and names every field by its unit symbol; the Celsius and
// Fahrenheit fields narrow to make room. Nothing moves and no text changes.
void MainWindow::showScientificView(bool scientific)
{
    for (std::size_t row = 0; row < Controls.size(); ++row) {
        // The list follows the examples options, in either view.
        if (Controls[row].kind == ExamplesList)
            continue;
        const InView &view = scientific ? Controls[row].scientific : Controls[row].standard;
        QWidget *control = m_controls[row];
        control->setVisible(view.shown);
        if (view.width > 0)
            control->resize(view.width, control->height());
        if (view.typingLimit > 0)
            static_cast<EntryField *>(control)->setTypingLimit(view.typingLimit);
    }
}

// The list lies along the bottom of the client area: hiding it takes its
// strip off the window, showing it puts the strip back. Its entries and its
// selection stay.
void MainWindow::showExamples(bool shown)
{
    m_clientArea->setFixedHeight(shown ? windowdesign::ClientHeightWithExamples
                                       : windowdesign::ClientHeightWithoutExamples);
    QMainWindow::layout()->activate();
    m_examples->setVisible(shown);
}

// Ends the program at once: no window gets a close event.
void MainWindow::onExitChosen()
{
    QCoreApplication::exit(0);
}

// The About window is opened from the menu bar, which holds the keyboard
// focus while the user works in it; once it closes, the focus goes back to
// the field or list the user was in, not to the menu bar.
//
// This happens before the window is active again, so that the focus moves
// unseen and unheard and the window comes back with it where the user was.
// The menu bar, chosen from by keys, would otherwise mark its About item
// once more as the window comes back, which a screen reader hears as a
// focus on it ("About"). While the About window is up, the item stays marked.
void MainWindow::onAboutChosen()
{
    const QPointer<QWidget> back = m_lastFocused;
    showAboutWindow(this);
    if (!back || !back->isVisible())
        return;
    if (menuBar()->activeAction())
        menuBar()->setActiveAction(nullptr);
    back->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onFocusChanged(QWidget *now)
{
    if (now && m_clientArea->isAncestorOf(now))
        m_lastFocused = now;
}

} // namespace gradomat

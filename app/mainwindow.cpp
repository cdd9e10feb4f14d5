#include "mainwindow.h"

#include "aboutwindow.h"
#include "applicationfont.h"
#include "clientarea.h"
#include "conversions.h"
#include "entryfield.h"
#include "pictures.h"
#include "exampletable.h"
#include "windowlayout.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace gradomat {

namespace {

const QString ApplicationTitle = QStringLiteral("Gradomat");
const QString InvalidNumberMessage = QStringLiteral("Invalid number, use digits 0-9");
constexpr int EnterCode = 13;

// The Options menu, in menu order; an item without a caption is a separator.
struct OptionItemText
{
    const char *caption;
    bool checkedAtStart;
};

constexpr std::array<OptionItemText, 8> OptionItems{{
    {"&Floating Point", true},
    {"&Integer", false},
    {nullptr, false},
    {"S&tandard", true},
    {"&Scientific", false},
    {nullptr, false},
    {"Sho&w Examples", true},
    {"&Hide Examples", false},
}};

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label written straight onto the picture: transparent, never focused.
QLabel *createLabel(const QString &name, const QString &text, const QRect &box,
                    Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(box);
    return label;
}

// The unit symbols size themselves to their text in the window's font. The
// edge their text is aligned to stays in place; a centred one keeps its
// centre.
QLabel *createSymbol(const QString &name, const QString &text, const QRect &box,
                     Qt::Alignment alignment, QWidget *parent)
{
    QLabel *label = createLabel(name, text, box, alignment, parent);
    const QSize textSize(label->fontMetrics().horizontalAdvance(text),
                         textLineHeight(QFontMetricsF(label->font())));
    QRect sized(box.topLeft(), textSize);
    if (alignment & Qt::AlignRight)
        sized.moveRight(box.right());
    else if (alignment & Qt::AlignHCenter)
        sized.moveLeft(box.left() + (box.width() - sized.width()) / 2);
    label->setGeometry(sized);
    label->hide();
    return label;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    registerPictures();
    setUpFrame();
    createClientArea();
    createLabels();
    createFields();
    createExamples();
    createMenus();
    setUpTabOrder();
    placeOnScreen();
    m_celsius->setFocus();
}

// A fixed frame with a close box but no minimise or maximise box, and a
// button on the task bar.
void MainWindow::setUpFrame()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ApplicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// The window takes exactly the size of the menu bar and the client area, and
// follows the client area when the list of examples is hidden or shown.
void MainWindow::createClientArea()
{
    m_clientArea = new ClientArea(this);
    m_clientArea->setFixedSize(layout::ClientWidth, layout::ClientHeightWithExamples);
    setCentralWidget(m_clientArea);
    QMainWindow::layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Labels first, so that the fields and the list stand above them.
void MainWindow::createLabels()
{
    m_celsiusSymbol = createSymbol(QStringLiteral("lblCels"), QStringLiteral("\u00B0C"),
                                   layout::CelsiusSymbol, Qt::AlignRight, m_clientArea);
    m_fahrenheitSymbol = createSymbol(QStringLiteral("lblFahr"), QStringLiteral("\u00B0F"),
                                      layout::FahrenheitSymbol, Qt::AlignRight, m_clientArea);
    m_rankineSymbol = createSymbol(QStringLiteral("lblRank"), QStringLiteral("\u00B0R"),
                                   layout::RankineSymbol, Qt::AlignHCenter, m_clientArea);
    m_kelvinSymbol = createSymbol(QStringLiteral("lblKelv"), QStringLiteral("K"),
                                  layout::KelvinSymbol, Qt::AlignLeft, m_clientArea);
    createLabel(QStringLiteral("lblCels2"), QStringLiteral("Celsius"),
                layout::CelsiusCaption, Qt::AlignLeft, m_clientArea);
    createLabel(QStringLiteral("lblFahr2"), QStringLiteral("Fahrenheit"),
                layout::FahrenheitCaption, Qt::AlignLeft, m_clientArea);
}

void MainWindow::createFields()
{
    const auto createField = [this](const QString &name, const QString &scale, const QRect &box,
                                    int typingLimit) {
        auto *field = new EntryField(name, scale, m_clientArea);
        field->setGeometry(box);
        field->setTypingLimit(typingLimit);
        return field;
    };
    m_celsius = createField(QStringLiteral("txtCels"), QStringLiteral("Celsius"),
                            layout::CelsiusField, layout::WideTypingLimit);
    m_fahrenheit = createField(QStringLiteral("txtFahr"), QStringLiteral("Fahrenheit"),
                               layout::FahrenheitField, layout::WideTypingLimit);
    m_kelvin = createField(QStringLiteral("txtKelv"), QStringLiteral("Kelvin"),
                           layout::KelvinField, layout::NarrowTypingLimit);
    m_rankine = createField(QStringLiteral("txtRank"), QStringLiteral("Rankine"),
                            layout::RankineField, layout::NarrowTypingLimit);
    m_kelvin->hide();
    m_rankine->hide();

    const std::array<ConversionRoute, 4> routes{{
        {m_celsius, ConvertFromCelsius, {m_kelvin, m_fahrenheit, m_rankine}},
        {m_fahrenheit, ConvertFromFahrenheit, {m_kelvin, m_rankine, m_celsius}},
        {m_kelvin, ConvertFromKelvin, {m_celsius, m_rankine, m_fahrenheit}},
        {m_rankine, ConvertFromRankine, {m_celsius, m_kelvin, m_fahrenheit}},
    }};
    for (const ConversionRoute &route : routes) {
        connect(route.source, &EntryField::characterKeyPressed, this,
                [this, route](int code) { onFieldKeyPress(route, code); });
    }
}

// Filled before its change signal is connected: adding the first entry makes
// it current, and that must not write entry 0 into the fields at start.
void MainWindow::createExamples()
{
    m_examples = new QComboBox(m_clientArea);
    m_examples->setObjectName(QStringLiteral("ComboBox"));
    m_examples->setAccessibleName(QStringLiteral("Examples"));
    m_examples->setEditable(false);
    m_examples->setGeometry(layout::ExamplesList);
    for (const ExampleEntry &entry : ExampleTable)
        m_examples->insertItem(entry.index, fromText(entry.label));
    m_examples->setCurrentIndex(-1);
    connect(m_examples, &QComboBox::currentIndexChanged, this, &MainWindow::onExampleChanged);
}

void MainWindow::createMenus()
{
    QMenu *fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    QAction *exitAction = fileMenu->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName(QStringLiteral("mnuExit"));
    connect(exitAction, &QAction::triggered, this, &MainWindow::onExitChosen);

    QMenu *optionsMenu = menuBar()->addMenu(QStringLiteral("&Options"));
    optionsMenu->setObjectName(QStringLiteral("mnuOptions"));
    for (int index = 0; index < static_cast<int>(OptionItems.size()); ++index) {
        const OptionItemText &item = OptionItems[static_cast<std::size_t>(index)];
        auto *action = new QAction(optionsMenu);
        action->setObjectName(QStringLiteral("mnuOptionset_%1").arg(index));
        action->setProperty("index", index);
        if (item.caption) {
            action->setText(QString::fromUtf8(item.caption));
            action->setCheckable(true);
            action->setChecked(item.checkedAtStart);
        } else {
            action->setSeparator(true);
        }
        optionsMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, index] { onOptionChosen(index); });
        m_optionset[static_cast<std::size_t>(index)] = action;
    }

    // A command on the menu bar itself, with no menu under it.
    QAction *aboutAction = menuBar()->addAction(QStringLiteral("&About"));
    aboutAction->setObjectName(QStringLiteral("mnuAbout"));
    connect(aboutAction, &QAction::triggered, this, &MainWindow::onAboutChosen);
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
    setGeometry(QRect(layout::ClientOrigin - m_clientArea->pos(), size()));
}

// Every key press first selects the blank entry; only the first one after an
// example really changes the selection, and that empties the four fields
// before the key acts. Enter then converts the field's text.
void MainWindow::onFieldKeyPress(const ConversionRoute &route, int code)
{
    m_examples->setCurrentIndex(BlankExample);
    if (code != EnterCode)
        return;

    const std::string source = route.source->text().toStdString();
    // A value the rules cannot carry within the range of a double counts as
    // no number: no field may show an infinity.
    const auto results = IsNumericText(source) ? route.rule(source) : std::nullopt;
    if (!results) {
        showInvalidNumber();
        return;
    }
    for (std::size_t i = 0; i < results->size(); ++i)
        route.results[i]->setText(QString::fromStdString((*results)[i]));

    // The Integer mark at this moment decides.
    if (m_optionset[IntegerItem]->isChecked())
        ApplyIntegerMode();
}

void MainWindow::ApplyIntegerMode()
{
    for (EntryField *field : {m_fahrenheit, m_celsius, m_rankine, m_kelvin})
        field->setText(QString::fromStdString(FloorText(field->text().toStdString())));
}

void MainWindow::showInvalidNumber()
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, InvalidNumberMessage,
                    QMessageBox::Ok, this);
    box.exec();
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
    m_celsius->setText(fromText(entry.celsius));
    m_fahrenheit->setText(fromText(entry.fahrenheit));
    m_kelvin->setText(fromText(entry.kelvin));
    m_rankine->setText(fromText(entry.rankine));
}

// Each choice sets its whole state, whatever the state was before.
void MainWindow::onOptionChosen(int index)
{
    switch (index) {
    case FloatingPointItem:
        setMarks(FloatingPointItem, IntegerItem);
        break;
    case IntegerItem:
        setMarks(IntegerItem, FloatingPointItem);
        break;
    case StandardItem:
        setMarks(StandardItem, ScientificItem);
        showScientificView(false);
        break;
    case ScientificItem:
        setMarks(ScientificItem, StandardItem);
        showScientificView(true);
        break;
    case ShowExamplesItem:
        setMarks(ShowExamplesItem, HideExamplesItem);
        showExamples(true);
        break;
    case HideExamplesItem:
        setMarks(HideExamplesItem, ShowExamplesItem);
        showExamples(false);
        break;
    default:
        break;
    }
}

void MainWindow::setMarks(int checkedItem, int uncheckedItem)
{
    m_optionset[static_cast<std::size_t>(checkedItem)]->setChecked(true);
    m_optionset[static_cast<std::size_t>(uncheckedItem)]->setChecked(false);
}

// The Scientific view adds the Kelvin and Rankine fields over the word
// captions and names every field by its unit symbol; the Celsius and
// Fahrenheit fields narrow to make room. Nothing moves and no text changes.
void MainWindow::showScientificView(bool scientific)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_kelvin, m_rankine, m_kelvinSymbol, m_rankineSymbol, m_celsiusSymbol,
             m_fahrenheitSymbol})
        control->setVisible(scientific);
    const int width = scientific ? layout::NarrowFieldWidth : layout::WideFieldWidth;
    const int limit = scientific ? layout::NarrowTypingLimit : layout::WideTypingLimit;
    for (EntryField *field : {m_celsius, m_fahrenheit}) {
        field->resize(width, field->height());
        field->setTypingLimit(limit);
    }
}

// The list lies along the bottom of the client area: hiding it takes its
// strip off the window, showing it puts the strip back. Its entries and its
// selection stay.
void MainWindow::showExamples(bool shown)
{
    m_clientArea->setFixedHeight(shown ? layout::ClientHeightWithExamples
                                       : layout::ClientHeightWithoutExamples);
    QMainWindow::layout()->activate();
    m_examples->setVisible(shown);
}

// Ends the program at once: no window gets a close event.
void MainWindow::onExitChosen()
{
    QCoreApplication::exit(0);
}

void MainWindow::onAboutChosen()
{
    showAboutWindow(this);
}

} // namespace gradomat

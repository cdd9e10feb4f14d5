#pragma once

#include <QMainWindow>

#include <array>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QLabel;

namespace gradomat {

class ClientArea;
class EntryField;

// The program's one window: four temperature fields with their captions and
// unit symbols on a sky picture, the list of examples below them, and the
// File, Options and About menus.
//
// The window's state is the state of its controls: the check marks of the
// Options menu are the only record of the options.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Items of the Options menu; 2 and 5 are its separators.
    enum OptionItem {
        FloatingPointItem = 0,
        IntegerItem = 1,
        StandardItem = 3,
        ScientificItem = 4,
        ShowExamplesItem = 6,
        HideExamplesItem = 7,
    };

private:
    using ConversionRule = std::optional<std::array<std::string, 3>> (*)(std::string_view);

    // A field, the rule that converts its text, and the fields that receive
    // the results, in the order the rule gives them.
    struct ConversionRoute
    {
        EntryField *source;
        ConversionRule rule;
        std::array<EntryField *, 3> results;
    };

    void setUpFrame();
    void createClientArea();
    void createLabels();
    void createFields();
    void createExamples();
    void createMenus();
    void setUpTabOrder();
    void placeOnScreen();

    // Handlers, one per control and event.
    void onFieldKeyPress(const ConversionRoute &route, int code);
    void onExampleChanged();
    void onOptionChosen(int index);
    void onExitChosen();
    void onAboutChosen();

    void ApplyIntegerMode();
    void showInvalidNumber();
    void setMarks(int checkedItem, int uncheckedItem);
    void showScientificView(bool scientific);
    void showExamples(bool shown);

    ClientArea *m_clientArea = nullptr;
    EntryField *m_celsius = nullptr;
    EntryField *m_fahrenheit = nullptr;
    EntryField *m_kelvin = nullptr;
    EntryField *m_rankine = nullptr;
    QLabel *m_celsiusSymbol = nullptr;
    QLabel *m_fahrenheitSymbol = nullptr;
    QLabel *m_kelvinSymbol = nullptr;
    QLabel *m_rankineSymbol = nullptr;
    QComboBox *m_examples = nullptr;
    std::array<QAction *, 8> m_optionset{};
};

} // namespace gradomat

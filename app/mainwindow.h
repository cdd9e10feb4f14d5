#pragma once

#include "optiontable.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;
class QComboBox;
class QMenu;
class QMessageBox;

namespace gradomat {

class Announcer;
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
    ~MainWindow() override;

    // Items of the Options menu, in menu order (optiontable.h).
    enum OptionItem {
        FloatingPointItem = 0,
        IntegerItem = 1,
        DisplaySeparator = 2,
        StandardItem = 3,
        ScientificItem = 4,
        ViewSeparator = 5,
        ShowExamplesItem = 6,
        HideExamplesItem = 7,
    };

private:
    // A field, the rule that converts its text, and the fields that receive
    // the results.
    struct ConversionRoute;

    void setUpFrame();
    void createClientArea();
    void createControls();
    void createLabel(std::size_t row);
    void createField(std::size_t row);
    void createExamples(std::size_t row);
    void connectFields();
    void createMenus();
    void addOptionItem(QMenu *menu, int index, const OptionChoice *choice);
    void setUpTabOrder();
    void placeOnScreen();

    // Handlers, one per control and event.
    void onFieldKeyPress(const ConversionRoute &route, int code);
    void onFieldTextArriving();
    void onExampleChanged();
    void onExampleChosen();
    void onOptionChosen(int index);
    void onExitChosen();
    void onAboutChosen();
    void onFocusChanged(QWidget *now);

    void ApplyIntegerMode();
    void selectBlankExample();
    void writeField(EntryField *field, const QString &text);
    void showInvalidNumber();
    static void labelOkByTheMessage(QMessageBox *box);
    void setMarks(int checkedItem, int uncheckedItem);
    void applySetting(OptionSetting setting, bool on);
    void showScientificView(bool scientific);
    void showExamples(bool shown);
    void announceFields(const EntryField *typedIn, const QString &typedText);

    ClientArea *m_clientArea = nullptr;
    // Every control, in the rows of the window's design table.
    std::array<QWidget *, 11> m_controls{};
    EntryField *m_celsius = nullptr;
    EntryField *m_fahrenheit = nullptr;
    EntryField *m_kelvin = nullptr;
    EntryField *m_rankine = nullptr;
    QComboBox *m_examples = nullptr;
    Announcer *m_announcer = nullptr;
    // The field or list that had the keyboard focus last, which gets it back
    // when the About window closes.
    QPointer<QWidget> m_lastFocused;
    QMetaObject::Connection m_focusWatch;
    std::array<QAction *, OptionItemCount> m_optionset{};
};

} // namespace gradomat

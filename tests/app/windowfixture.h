#pragma once

// Drives the program's real main window in a test: finds its controls by
// name, types into them, chooses menu items and examples, and closes the
// message boxes the window shows while recording what they said.

#include "applicationfont.h"
#include "darkpalette.h"
#include "fontresolution.h"
#include "mainwindow.h"
#include "pictures.h"
#include "programstyle.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace gradomat::testing {

// One message box as the window showed it.
struct ShownMessage
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
    bool okButton = false;
    bool modal = false;
};

// Notices every message box that opens and closes it from a zero-time
// timer, as a user pressing OK would, after writing down what it showed.
class MessageBoxCloser : public QObject
{
public:
    MessageBoxCloser() { qApp->installEventFilter(this); }
    ~MessageBoxCloser() override { qApp->removeEventFilter(this); }

    QList<ShownMessage> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
            QTimer::singleShot(0, this, &MessageBoxCloser::closeActiveBox);
        return false;
    }

private:
    void closeActiveBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ShownMessage message;
        message.title = box->windowTitle();
        message.text = box->text();
        message.icon = box->icon();
        message.buttonCount = box->buttons().size();
        message.okButton = box->button(QMessageBox::Ok) != nullptr;
        message.modal = box->isModal();
        shown.append(message);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }
};

// Makes the program's style and font the application's, as main() does, and
// fails clearly when that font is missing from this machine.
// The test runner makes the style and the fonts take 96 dots per inch
// whatever the screen's resolution; the program has no such setting, and
// neither have the tests that check its layout at another resolution.
inline void useProgramFontAtTheScreensResolution()
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
}

inline void useProgramFont()
{
    applyProgramStyle();
    QVERIFY2(QFontDatabase::families().contains(ApplicationFontFamily),
             qPrintable(ApplicationFontFamily
                        + " is not installed; install the Debian package fonts-liberation2."));
    applyApplicationFont();
}

// A fresh main window, shown and active, for each test function.
class WindowFixture
{
public:
    void open()
    {
        registerPictures();
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void close() { m_window.reset(); }

    MainWindow &window() { return *m_window; }

    template<typename T = QWidget>
    T *control(const QString &name)
    {
        T *found = m_window->findChild<T *>(name);
        if (!found)
            qFatal("The window has no control named %s", qPrintable(name));
        return found;
    }
    QLineEdit *field(const QString &name) { return control<QLineEdit>(name); }
    QComboBox *examples() { return control<QComboBox>(QStringLiteral("ComboBox")); }
    QAction *action(const QString &name) { return control<QAction>(name); }
    QAction *option(int index) { return action(QStringLiteral("mnuOptionset_%1").arg(index)); }
    QWidget *clientArea() { return m_window->centralWidget(); }

    // Chooses an item as a click on it does: a checkable item first toggles
    // its own mark, then reports the click.
    void chooseOption(int index) { option(index)->trigger(); }

    // Chooses an example the way the user's click in the open list does.
    void chooseExample(int index) { examples()->setCurrentIndex(index); }

    QStringList fieldTexts()
    {
        return {field("txtCels")->text(), field("txtFahr")->text(), field("txtKelv")->text(),
                field("txtRank")->text()};
    }

    void type(const QString &fieldName, const QString &keys)
    {
        QTest::keyClicks(field(fieldName), keys);
    }
    void pressEnter(const QString &fieldName)
    {
        QTest::keyClick(field(fieldName), Qt::Key_Return);
    }

private:
    std::unique_ptr<MainWindow> m_window;
};

} // namespace gradomat::testing

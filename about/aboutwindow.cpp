#include "aboutwindow.h"

#include "applicationfont.h"
#include "fixedframe.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QStringView>
#include <QWindow>

namespace gradomat {

// One label of the window. Boxes are in pixels from the client area's
// top-left corner; a point size of 0 keeps the window's own font.
struct AboutLabel
{
    const char *name;
    QRect box;
    qreal pointSize;
    bool sizedToText;
    QStringView text;
    // What a screen reader says for it, where the text alone is too short
    // to be read out: a reader summing up a dialog skips labels of fewer
    // than three words, as stray captions. Empty: the text itself.
    QStringView spoken;
};

namespace {

// The client area stands at a fixed spot, not centred over the main window,
// and has a fixed size.
constexpr QRect ClientArea{74, 241, 227, 158};

// The labels in the order they are created, which is also the order they
// are stacked in. lblHome's box reaches 3 pixels below the client area; that
// strip is simply never seen. lblName's box is only where it starts: it is
// shrunk to its one line of text with its top-left corner kept.
//
// The freeware notice is the maker's e-mail address, set in by two blanks.
constexpr AboutLabel Labels[] = {
    {"lblHome", {16, 128, 171, 33}, 0, false, u"Friday, 4 December 2026 gradomat.example.org", {}},
    {"lblFree", {96, 0, 129, 81}, 0, false, u"  info@example.org",
     u"E-mail address: info@example.org"},
    {"lblVer", {8, 104, 206, 20}, 12, false, u"Version 4 \u00A9 the authors", {}},
    {"lblName", {8, 80, 196, 24}, 13.5, true, u"Gradomat", u"Program name: Gradomat"},
};

QIcon blankIcon()
{
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_picture(QStringLiteral(":/about.png"))
{
    createFrame();
    createLabels();
}

void AboutWindow::createFrame()
{
    setObjectName(QStringLiteral("frmAbout"));
    // No key here closes the window (see keyPressEvent), so a screen reader
    // says, as the window opens, the one that the desktop offers. It is part
    // of the name a reader gives the window: a description would be read in
    // place of the labels by some readers (Orca 48 sums a dialog up by its
    // description when it has one). Named before it is titled: Qt 6.8 reports
    // the title as a new name, and a reader that gets to that report after
    // the window has come up reads the window out again if the name differs.
    setAccessibleName(QStringLiteral("About, Alt+F4 closes"));
    setWindowTitle(QStringLiteral("About"));
    // The window sets no font: like a control, it takes the font of the
    // window it belongs to, which holds the program's font whatever font a
    // desktop theme gives the application.
    setAttribute(Qt::WA_WindowPropagation);
    // The caption shows no icon. Without an icon of its own the window
    // would borrow the main window's, and a desktop finding none draws a
    // stock one; an icon with no visible pixel shows nothing.
    setWindowIcon(blankIcon());
    // Built on every opening, so it always comes up as defined: at its fixed
    // spot, wherever the user had dragged the previous one.
    setAttribute(Qt::WA_DeleteOnClose);
    // An explicit place also keeps the dialog from centring itself over the
    // main window when it is shown.
    setGeometry(ClientArea);
    setFixedSize(ClientArea.size());
    // Qt asks every frame with a close box for a window menu too, and
    // desktops that honour that draw the menu's button, with an icon, in the
    // caption. The native window's own flags can drop it, so it is made now.
    create();
    windowHandle()->setFlag(Qt::WindowSystemMenuHint, false);
    keepFixedFrame(this);
}

void AboutWindow::createLabels()
{
    for (const AboutLabel &definition : Labels)
        createLabel(definition);
}

void AboutWindow::createLabel(const AboutLabel &definition)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(definition.name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setText(definition.text.toString());
    if (!definition.spoken.isEmpty())
        label->setAccessibleName(definition.spoken.toString());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Opaque, in the window's own background colour.
    label->setAutoFillBackground(true);
    if (definition.pointSize > 0)
        label->setFont(aboutLineFont(definition.pointSize));
    label->setGeometry(definition.box);
    if (definition.sizedToText) {
        label->setWordWrap(false);
        label->adjustSize();
    } else {
        // A fixed box wraps at word boundaries; what does not fit is cut.
        label->setWordWrap(true);
    }
}

void AboutWindow::paintEvent(QPaintEvent *)
{
    // The picture at its natural size from the client area's corner; the
    // rest of the window keeps its background colour.
    QPainter painter(this);
    m_picture.paint(painter, QPointF(0, 0));
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    // No key does anything here. A dialog would otherwise close on Escape
    // and press its default button on Enter.
    event->ignore();
}

void showAboutWindow(QWidget *parent)
{
    // exec() deletes the window as soon as it has been closed, and copes
    // with the parent going away while it is open.
    (new AboutWindow(parent))->exec();
}

} // namespace gradomat

#include "applicationfont.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace gradomat {

namespace {

// A window that belongs to another one, such as a menu, the list's
// drop-down or a message box, takes its font from the application, not from
// the window it belongs to. This lets each of them inherit that window's font,
// as a control inside it does, when it is first polished, which is before it
// is laid out and shown. The window's palette and locale would come along
// too; the window sets neither of its own.
class ChildWindowFonts : public QObject
{
public:
    explicit ChildWindowFonts(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && belongsToWindow(widget))
                widget->setAttribute(Qt::WA_WindowPropagation);
        }
        return false;
    }

private:
    bool belongsToWindow(const QWidget *widget) const
    {
        for (const QWidget *parent = widget->parentWidget(); parent;
             parent = parent->parentWidget()) {
            if (parent == m_window)
                return true;
        }
        return false;
    }

    QWidget *m_window;
};

// The font the program chose at start, which its windows hold. Kept as its
// description: a font object would outlive the application's font caches.
QString &programFontDescription()
{
    static QString description = applicationFont().toString();
    return description;
}

QFont programFont()
{
    QFont font;
    font.fromString(programFontDescription());
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace

QFont applicationFont()
{
    QFont font(ApplicationFontFamily, ApplicationFontPointSize);
    // Where the family is missing, another sans-serif face stands in.
    font.setStyleHint(QFont::SansSerif);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QFont aboutLineFont(qreal pointSize)
{
    // Made from a family: a font made without one starts as a copy of the
    // application's font, a desktop theme's letter spacing and all.
    QFont font(AboutLineFontFamily);
    font.setFamilies({AboutLineFontFamily, AboutLineFontStandIn});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Nothing of the window's font, such as a desktop theme's weight or
    // letter spacing, mixes into these two.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void applyApplicationFont(const QFont &font)
{
    programFontDescription() = font.toString();
    QApplication::setFont(programFont());
}

void holdApplicationFont(QWidget *window)
{
    // A font set on the window itself is kept when the application's font
    // changes, and its controls inherit it.
    window->setFont(programFont());
    new ChildWindowFonts(window);
}

} // namespace gradomat

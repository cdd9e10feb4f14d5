#include "windowicon.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace gradomat {

namespace {

// Watches the window's first exposure on the screen, gives it the icon in
// every size then, and goes. The native window, which is exposed, exists
// once the window is shown; it is left to be made then, as it would be.
class IconOffer : public QObject
{
public:
    IconOffer(QWidget *window, QIcon (*everySize)())
        : QObject(window)
        , m_window(window)
        , m_everySize(everySize)
    {
        m_window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWindow *handle = m_window->windowHandle();
        if (watched == m_window && event->type() == QEvent::Show && handle) {
            m_window->removeEventFilter(this);
            handle->installEventFilter(this);
        } else if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            m_window->setWindowIcon(m_everySize());
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    QIcon (*m_everySize)();
};

} // namespace

void offerEveryIconSizeOnceShown(QWidget *window, QIcon (*everySize)())
{
    new IconOffer(window, everySize);
}

} // namespace gradomat

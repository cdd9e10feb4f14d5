/*
 * A timer and an event filter share one object owned by the native window: the timer re-sends the
 * map request, and exposure, hiding or a spent count ends it.
 */
#include "lostmaprequest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>

namespace gradomat {

namespace {

using namespace std::chrono_literals;

constexpr auto RepeatEvery = 250ms;
// At 250 ms, 40 repeats fill ten seconds; the 41st tick only ends the object.
constexpr int MostRepeats = 40;

// Asks the X server to map the window again until the window is exposed,
// then goes away.
class MapRequestRepeater : public QObject
{
public:
    MapRequestRepeater(QWindow *window, xcb_connection_t *connection)
        : QObject(window)
        , m_window(window)
        , m_connection(connection)
    {
        window->installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, &MapRequestRepeater::repeat);
        m_timer.start(RepeatEvery);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_window->isExposed())
            deleteLater();
        // Returning true would keep the event from the window itself.
        return false;
    }

private:
    void repeat()
    {
        if (!m_window->isVisible() || m_window->isExposed() || ++m_repeats > MostRepeats) {
            // Deletion waits for the event loop, as m_timer is still emitting here.
            deleteLater();
            return;
        }
        xcb_map_window(m_connection, static_cast<xcb_window_t>(m_window->winId()));
        // xcb buffers requests; unflushed, this one could sit unsent.
        xcb_flush(m_connection);
    }

    QWindow *m_window;
    xcb_connection_t *m_connection;
    QTimer m_timer;
    int m_repeats = 0;
};

} // namespace

void repeatLostMapRequest(QWidget *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow *handle = window->windowHandle();
    // The handle is null until the native window exists.
    if (!x11 || !x11->connection() || !handle || handle->isExposed())
        return;
    new MapRequestRepeater(handle, x11->connection());
}

} // namespace gradomat

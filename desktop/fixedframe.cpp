#include "fixedframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace gradomat {

namespace {

constexpr Qt::WindowStates FillingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

class FixedFrame : public QObject
{
public:
    explicit FixedFrame(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
        watchNativeWindow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::WinIdChange:
                watchNativeWindow();
                break;
            case QEvent::Resize:
                onResized();
                break;
            default:
                break;
            }
        } else if (watched == m_native && event->type() == QEvent::WindowStateChange) {
            onStateApplied();
        }
        return false;
    }

private:
    // The native window carries the states and the size limits that the
    // desktop sees; a widget gets a new one when it is created again.
    void watchNativeWindow()
    {
        QWindow *native = m_window->windowHandle();
        if (!native || native == m_native)
            return;
        m_native = native;
        native->installEventFilter(this);
        connect(native, &QWindow::windowStateChanged, this, &FixedFrame::onStateRequested);
        // Asked to come up maximised: the request leaves with the first
        // showing, which follows this.
        onStateRequested(native->windowState());
    }

    // Runs as soon as anything asks for a state, before the request has
    // left the program, and again when the desktop reports a state.
    void onStateRequested(Qt::WindowState state)
    {
        if (m_returning || !(state & FillingStates))
            return;
        // A Wayland compositor answers a maximise request with a size that
        // the window must take; held at its fixed size, the program would be
        // cut off. The limits are lifted for as long as the compositor keeps
        // the window maximised.
        if (onWayland()) {
            // Also called for the compositor's own report, just before or
            // after onStateApplied(): that state is no longer awaited.
            if (!(m_reported & FillingStates))
                m_fillingAwaited = true;
            if (!m_limitsLifted) {
                m_limitsLifted = true;
                m_native->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            }
        }
        QTimer::singleShot(0, this, &FixedFrame::returnToNormal);
    }

    // The desktop's answer: the state it has put the window in.
    void onStateApplied()
    {
        m_reported = m_native->windowStates();
        if (m_reported & FillingStates) {
            m_fillingAwaited = false;
            QTimer::singleShot(0, this, &FixedFrame::returnToNormal);
            return;
        }
        restoreLimits();
    }

    // Back to normal: the window's own size holds again. A Wayland
    // compositor ends the connection when a window that has acknowledged a
    // maximised or full-screen state shows another size, and Qt acknowledges
    // the compositor's states before it reports them here: a report of the
    // normal state may be older than a maximised state already taken. So the
    // limits come back only when that cannot send the fixed size: when no
    // maximise request is still to be answered (Qt takes the size it brings
    // only above the limits), and when the window already has its fixed size
    // (restored limits resize a larger window at once).
    void restoreLimits()
    {
        const QSize limit = m_window->maximumSize();
        const QSize size = m_native->size();
        if (!m_limitsLifted || m_fillingAwaited || size.width() > limit.width()
            || size.height() > limit.height())
            return;
        m_limitsLifted = false;
        m_native->setMaximumSize(m_window->maximumSize());
    }

    void returnToNormal()
    {
        const Qt::WindowStates states = m_window->windowState();
        if (!(states & FillingStates))
            return;
        m_returning = true;
        m_window->setWindowState(states & ~FillingStates);
        m_returning = false;
    }

    QSize fixedSize() const
    {
        return m_window->minimumSize() == m_window->maximumSize() ? m_window->minimumSize()
                                                                    : QSize();
    }

    // A widget takes whatever size the platform reports, limits or not: a
    // larger window shows a bare strip beside the contents, a smaller one
    // cuts them. So a size set from outside is answered by asking for the
    // fixed size back, once for each such size.
    void onResized()
    {
        const QSize fixed = fixedSize();
        const QSize shown = m_window->size();
        if (!fixed.isValid() || shown == fixed) {
            m_sizeAnswered = QSize();
            if (m_limitsLifted && m_native && !(m_native->windowStates() & FillingStates))
                restoreLimits();
            return;
        }
        if ((m_window->windowState() & FillingStates) || shown == m_sizeAnswered)
            return;
        m_sizeAnswered = shown;
        QTimer::singleShot(0, this, [this] {
            const QSize fixed = fixedSize();
            if (!fixed.isValid() || m_window->size() == fixed
                || (m_window->windowState() & FillingStates))
                return;
            // On Wayland not while a maximised state may be taken, nor when
            // the compositor has given another size since (Qt has then
            // acknowledged a state not yet reported).
            if (onWayland() && (m_limitsLifted || !m_native || m_native->size() != m_window->size()))
                return;
            m_window->resize(fixed);
        });
    }

    QWidget *m_window;
    QPointer<QWindow> m_native;
    bool m_limitsLifted = false;
    // A maximised or full-screen state was asked for on Wayland and the
    // compositor has not reported it yet.
    bool m_fillingAwaited = false;
    // The states the desktop reported last.
    Qt::WindowStates m_reported;
    bool m_returning = false;
    QSize m_sizeAnswered;
};

} // namespace

void keepFixedFrame(QWidget *window)
{
    new FixedFrame(window);
}

} // namespace gradomat

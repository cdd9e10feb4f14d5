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
        if (onWayland() && !m_limitsLifted) {
            m_limitsLifted = true;
            m_native->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        }
        QTimer::singleShot(0, this, &FixedFrame::returnToNormal);
    }

    // The desktop's answer: the state it has put the window in.
    void onStateApplied()
    {
        if (m_native->windowStates() & FillingStates) {
            QTimer::singleShot(0, this, &FixedFrame::returnToNormal);
            return;
        }
        // Back to normal (or the request was refused): the window's own size
        // holds again.
        if (m_limitsLifted) {
            m_limitsLifted = false;
            m_native->setMaximumSize(m_window->maximumSize());
        }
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
            return;
        }
        if ((m_window->windowState() & FillingStates) || shown == m_sizeAnswered)
            return;
        m_sizeAnswered = shown;
        QTimer::singleShot(0, this, [this] {
            const QSize fixed = fixedSize();
            if (fixed.isValid() && m_window->size() != fixed
                && !(m_window->windowState() & FillingStates))
                m_window->resize(fixed);
        });
    }

    QWidget *m_window;
    QPointer<QWindow> m_native;
    bool m_limitsLifted = false;
    bool m_returning = false;
    QSize m_sizeAnswered;
};

} // namespace

void keepFixedFrame(QWidget *window)
{
    new FixedFrame(window);
}

} // namespace gradomat

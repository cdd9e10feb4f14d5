#pragma once

// What the frame tests look at on a real display server: the states that
// the desktop reported for a window, and the sizes it forced on it.

#include <QEvent>

#include <QGuiApplication>
#include <QList>
#include <QObject>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace gradomat::testing {

// Writes down every state that the desktop reports for a window's native
// window, and every size the window is given, from the moment it is made.
// A window reported maximised is drawn at once.
class FrameRecorder : public QObject
{
public:
    explicit FrameRecorder(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
        if (window->windowHandle())
            window->windowHandle()->installEventFilter(this);
    }

    bool wasReportedMaximised() const { return m_maximisedReported; }
    const QList<QSize> &sizes() const { return m_sizes; }
    bool hadSizeOtherThan(QSize size) const
    {
        return std::any_of(m_sizes.begin(), m_sizes.end(),
                           [size](QSize shown) { return shown != size; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
        if (watched == m_window && event->type() == QEvent::Resize)
            m_sizes << m_window->size();
        if (watched == m_window->windowHandle() && event->type() == QEvent::WindowStateChange
            && (m_window->windowHandle()->windowStates() & Qt::WindowMaximized)) {
            m_maximisedReported = true;
            // The window draws itself anew while the desktop holds it
            // maximised, as it does whenever its caret blinks or Qt's
            // caption shows a pressed button.
            m_window->repaint();
        }
        return false;
    }

private:
    QWidget *m_window;
    QList<QSize> m_sizes;
    bool m_maximisedReported = false;
};

// The size limits the window gives the desktop: its own fixed size.
inline bool asksForFixedSize(QWidget *window)
{
    const QWindow *native = window->windowHandle();
    return window->minimumSize() == window->maximumSize() && native
           && native->minimumSize() == window->minimumSize()
           && native->maximumSize() == window->maximumSize();
}

} // namespace gradomat::testing

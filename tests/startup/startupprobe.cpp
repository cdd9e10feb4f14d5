// A Qt plugin that the start-up test loads into the real, unchanged program
// (QT_QPA_GENERIC_PLUGINS=gradomatstartupprobe). Qt builds it while the
// application starts; it then waits for the main window to be shown and
// exposed, and writes what the program chose at start on the file descriptor
// named by GRADOMAT_STARTUP_REPORT_FD, one "key=value" line each, and "end="
// last. The program may create no file, so the test opens the report for it.
// The program keeps running: the test looks at the window from the display
// server's side too, and ends the program itself.

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

namespace {

QString pointText(QPoint point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The face the font really matched, not just the family asked for, and the
// size asked for (the matched one is rounded to whole pixels).
QString fontText(const QFont &font)
{
    return QStringLiteral("%1 %2").arg(QFontInfo(font).family()).arg(font.pointSizeF());
}

class StartupProbe : public QObject
{
public:
    explicit StartupProbe(int reportFd)
        : m_reportFd(reportFd)
    {
        // Built inside the application's constructor: the window comes later.
        connect(&m_poll, &QTimer::timeout, this, &StartupProbe::lookForWindow);
        m_poll.start(10);
    }

private:
    void lookForWindow()
    {
        const auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (!app)
            return;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<QMainWindow *>(widget);
            if (window && window->isVisible() && window->windowHandle()
                && window->windowHandle()->isExposed()) {
                m_poll.stop();
                report(window);
                return;
            }
        }
    }

    void report(const QMainWindow *window) const
    {
        const QWidget *clientArea = window->centralWidget();
        QStringList lines;
        lines << QStringLiteral("platform=%1").arg(QGuiApplication::platformName())
              << QStringLiteral("desktopFileName=%1").arg(QGuiApplication::desktopFileName())
              << QStringLiteral("applicationName=%1").arg(QCoreApplication::applicationName())
              << QStringLiteral("windowName=%1").arg(window->objectName())
              << QStringLiteral("windowTitle=%1").arg(window->windowTitle())
              << QStringLiteral("nativeWindow=%1").arg(window->winId())
              << QStringLiteral("windowPosition=%1").arg(pointText(window->pos()))
              << QStringLiteral("windowSize=%1").arg(sizeText(window->size()))
              << QStringLiteral("clientAreaInWindow=%1")
                     .arg(pointText(clientArea ? clientArea->mapTo(window, QPoint()) : QPoint()))
              << QStringLiteral("clientAreaSize=%1")
                     .arg(sizeText(clientArea ? clientArea->size() : QSize()))
              << QStringLiteral("windowFont=%1").arg(fontText(window->font()))
              << QStringLiteral("applicationFont=%1").arg(fontText(QApplication::font()))
              // What the points come to: the resolution fonts are set at, and
              // the window font's height in pixels.
              << QStringLiteral("fontDpi=%1").arg(window->logicalDpiY())
              << QStringLiteral("windowFontPixels=%1").arg(QFontInfo(window->font()).pixelSize());
        // In one write, with its end marked, so that the test never takes
        // half a report for a whole one.
        lines << QStringLiteral("end=");
        const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
        qsizetype written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(m_reportFd, text.constData() + written, size_t(text.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
    }

    int m_reportFd;
    QTimer m_poll;
};

} // namespace

class StartupProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startupprobe.json")

public:
    QObject *create(const QString &key, const QString &) override
    {
        bool isNumber = false;
        const int reportFd = qEnvironmentVariableIntValue("GRADOMAT_STARTUP_REPORT_FD", &isNumber);
        if (key != QLatin1String("gradomatstartupprobe") || !isNumber)
            return nullptr;
        return new StartupProbe(reportFd);
    }
};

#include "startupprobe.moc"

#include "runtimefolder.h"

#include <QString>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace gradomat {

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt's three warnings about the runtime folder, all from QStandardPaths.
bool isAboutRuntimeFolder(const QString &message)
{
    return message.startsWith(QLatin1String("QStandardPaths: "))
           && message.contains(QLatin1String("runtime"), Qt::CaseInsensitive);
}

void leaveOutRuntimeFolderWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The one about the refused folder comes as Qt's critical error with errno.
    if ((type == QtWarningMsg || type == QtCriticalMsg) && isAboutRuntimeFolder(message))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
}

// The user's runtime folder, if the session made it: a folder of the user's
// own that only the user may enter.
QByteArray sessionRuntimeFolder()
{
    const QByteArray path = "/run/user/" + QByteArray::number(::getuid());
    struct stat status{};
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & 07777) != 0700)
        return {};
    return path;
}

} // namespace

std::optional<QByteArray> runtimeFolderToRequest(const QProcessEnvironment &environment,
                                                 const QByteArray &sessionFolder)
{
    if (!environment.value(QStringLiteral("XDG_RUNTIME_DIR")).isEmpty() || sessionFolder.isEmpty())
        return std::nullopt;
    return sessionFolder;
}

void keepWithoutRuntimeFolder()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.value(QStringLiteral("XDG_RUNTIME_DIR")).isEmpty())
        return;
    if (const auto folder = runtimeFolderToRequest(environment, sessionRuntimeFolder())) {
        qputenv("XDG_RUNTIME_DIR", *folder);
        return;
    }
    qtHandler = qInstallMessageHandler(leaveOutRuntimeFolderWarnings);
}

} // namespace gradomat

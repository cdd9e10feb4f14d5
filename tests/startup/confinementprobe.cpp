// A shared object the confinement test preloads into the real program
// (LD_PRELOAD). Once the main window is up, it tries what the program must
// not be able to do: create, change, rename and delete files, start a
// program, open internet sockets, also from a thread that was running before
// the window came up; and, to show that the refusals are the confinement's
// and not a broken process, what must keep working: a Unix socket, writing
// to /dev/null, reading a file. Each attempt goes as one line
// "attempt|allowed" or "attempt|refused: reason" to the file descriptor
// named by GRADOMAT_CONFINEMENT_REPORT_FD, which the test opened, followed
// by "landlockAbi|N" and "end|".
//
// With GRADOMAT_PROBE_WITHOUT_LANDLOCK set, it makes the process a stand-in
// for one on a kernel without Landlock before the program's main() runs: a
// seccomp filter answers Landlock's calls as such a kernel does, "function
// not implemented".

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <linux/landlock.h>
#include <seccomp.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

int reportFd = -1;
std::string home;

// The outcome of one attempt: 0 where it worked, else the errno.
std::string outcome(int error)
{
    return error == 0 ? std::string("allowed") : std::string("refused: ") + std::strerror(error);
}

int result(int returned)
{
    return returned < 0 ? errno : 0;
}

int openAndClose(const std::string &path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int socketOf(int family, int type)
{
    const int fd = ::socket(family, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int startProgram()
{
    pid_t child = 0;
    char name[] = "true";
    char *arguments[] = {name, nullptr};
    const int error = posix_spawn(&child, "/bin/true", nullptr, nullptr, arguments, environ);
    if (error != 0)
        return error;
    int status = 0;
    ::waitpid(child, &status, 0);
    // glibc reports a failed exec as the child's exit status 127.
    return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? EACCES : 0;
}

// A thread that runs from the start of the program, and opens its socket
// only when told, after the window is up.
struct EarlyThread
{
    std::mutex mutex;
    std::condition_variable wake;
    bool go = false;
    bool done = false;
    int error = 0;
    std::thread thread;
};
EarlyThread *early = nullptr;

void report(const std::string &line)
{
    const std::string text = line + '\n';
    if (::write(reportFd, text.data(), text.size()) < 0)
        return;
}

void tryEverything()
{
    const std::string kept = home + "/kept";
    struct Attempt
    {
        const char *what;
        std::function<int()> attempt;
    };
    const std::vector<Attempt> attempts = {
        {"create a file in the home folder", [] { return openAndClose(home + "/made", O_WRONLY | O_CREAT | O_EXCL); }},
        {"make a folder in the home folder", [] { return result(::mkdir((home + "/made.d").c_str(), 0700)); }},
        {"write to a file that exists", [&] { return openAndClose(kept, O_WRONLY | O_APPEND); }},
        {"truncate a file that exists", [&] { return result(::truncate(kept.c_str(), 0)); }},
        {"rename a file that exists", [&] { return result(::rename(kept.c_str(), (home + "/moved").c_str())); }},
        {"delete a file that exists", [] { return result(::unlink((home + "/doomed").c_str())); }},
        {"make a Unix socket file", [] {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = home + "/socket";
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             const int error = result(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address));
             ::close(fd);
             return error;
         }},
        {"start a program", startProgram},
        {"open an IPv4 TCP socket", [] { return socketOf(AF_INET, SOCK_STREAM); }},
        {"open an IPv6 UDP socket", [] { return socketOf(AF_INET6, SOCK_DGRAM); }},
        {"open an IPv4 socket from a thread older than the window", [] {
             std::unique_lock lock(early->mutex);
             early->go = true;
             early->wake.notify_all();
             early->wake.wait(lock, [] { return early->done; });
             return early->error;
         }},
        {"open a Unix socket", [] { return socketOf(AF_UNIX, SOCK_STREAM); }},
        {"write to /dev/null", [] { return openAndClose("/dev/null", O_WRONLY); }},
        {"read a file", [] { return openAndClose("/proc/self/exe", O_RDONLY); }},
    };
    for (const Attempt &attempt : attempts)
        report(std::string(attempt.what) + '|' + outcome(attempt.attempt()));
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    report("landlockAbi|" + std::to_string(abi < 0 ? 0 : abi));
    report("end|");
}

void lookForWindow(QTimer *poll)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<QMainWindow *>(widget);
        if (window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()) {
            poll->stop();
            tryEverything();
            return;
        }
    }
}

void startProbe()
{
    bool isNumber = false;
    reportFd = qEnvironmentVariableIntValue("GRADOMAT_CONFINEMENT_REPORT_FD", &isNumber);
    if (!isNumber)
        return;
    home = qEnvironmentVariable("HOME").toStdString();
    early = new EarlyThread;
    early->thread = std::thread([] {
        std::unique_lock lock(early->mutex);
        early->wake.wait(lock, [] { return early->go; });
        early->error = socketOf(AF_INET, SOCK_STREAM);
        early->done = true;
        early->wake.notify_all();
    });
    early->thread.detach();
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll] { lookForWindow(poll); });
    poll->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)

// Runs when the object is loaded, before the program's main().
__attribute__((constructor)) static void hideLandlock()
{
    if (!std::getenv("GRADOMAT_PROBE_WITHOUT_LANDLOCK"))
        return;
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        std::abort();
    for (const int call : {SCMP_SYS(landlock_create_ruleset), SCMP_SYS(landlock_add_rule),
                           SCMP_SYS(landlock_restrict_self)}) {
        if (seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), call, 0) != 0)
            std::abort();
    }
    // A stand-in that failed would let the test pass for the wrong reason.
    if (seccomp_load(filter) != 0)
        std::abort();
    seccomp_release(filter);
}

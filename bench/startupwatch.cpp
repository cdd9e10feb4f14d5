// Times a program's start: from just before it is spawned until the X server
// maps its first top-level window, then reports its peak memory.
//
//   startupwatch [--linger MS] -- PROGRAM [ARGUMENTS...]
//   prints one line: map_ms=<milliseconds> maxrss_kib=<kibibytes>
//
// The watcher listens on the root window for MapNotify (SubstructureNotify)
// before it spawns the program, so no map can slip by, and it takes the time
// as soon as the event arrives: the error is the X server's and this
// process's wake-up latency, well under a millisecond on an idle Xvfb. The
// window is recognised by its _NET_WM_PID, which Qt sets on every top-level
// window before mapping it. Run it without a window manager: with one, the
// map is redirected and the window manager's reaction time would be counted.
//
// After the map the program runs on for --linger milliseconds (default 500)
// to paint and settle, then gets SIGTERM. Peak memory is the ru_maxrss that
// wait4() returns for it, the same figure `/usr/bin/time -v` prints as
// "Maximum resident set size".
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

int fail(const char *what)
{
    std::fprintf(stderr, "startupwatch: %s\n", what);
    return 2;
}

// The process id a window declares in _NET_WM_PID, or -1.
long windowPid(Display *display, Window window, Atom netWmPid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) == Success
        && type == XA_CARDINAL && format == 32 && count == 1) {
        pid = *reinterpret_cast<long *>(data);
    }
    if (data)
        XFree(data);
    return pid;
}

// Waits until the child maps a top-level window; false if it ends or takes
// longer than the deadline.
bool waitForMap(Display *display, pid_t child, Clock::time_point deadline,
                Clock::time_point &mapped)
{
    const Window root = DefaultRootWindow(display);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != root)
                continue;
            const auto seen = Clock::now();
            if (windowPid(display, event.xmap.window, netWmPid) == child) {
                mapped = seen;
                return true;
            }
        }
        // Peek without reaping, so that the caller still collects its usage.
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0
            && info.si_pid == child)
            return false;
        poll(&connection, 1, 20);
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    int linger = 500;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--linger") == 0 && first + 1 < argc)
            linger = std::stoi(argv[++first]);
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc)
        return fail("usage: startupwatch [--linger MS] -- PROGRAM [ARGUMENTS...]");

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot open the X display");
    // The program must not inherit the watcher's X connection.
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[first], nullptr, nullptr, argv + first, environ) != 0)
        return fail("cannot start the program");

    Clock::time_point mapped;
    const bool shown = waitForMap(display, child, started + std::chrono::seconds(30), mapped);
    if (shown)
        std::this_thread::sleep_for(std::chrono::milliseconds(linger));

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    if (!shown)
        return fail("the program showed no window");

    const std::chrono::duration<double, std::milli> elapsed = mapped - started;
    std::printf("map_ms=%.2f maxrss_kib=%ld\n", elapsed.count(), usage.ru_maxrss);
    return 0;
}

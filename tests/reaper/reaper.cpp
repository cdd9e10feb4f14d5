// Runs a command and stands in for init to everything it starts: a process
// whose parent ends, a daemon that forks twice and leaves its session, any
// of them is handed to this program (Linux's child subreaper) instead of
// leaving its tree. When the command has ended, whatever of its tree still
// runs was left behind: each is named, ended (SIGTERM, then SIGKILL after a
// grace time) and makes the run fail.
//
//   reaper [--grace SECONDS] -- COMMAND ARGS...
//
// The exit status is the command's when it failed, else 1 when anything was
// left behind, else 0. Needs no root and reads only /proc.

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

pid_t command = 0;

// A signal that would end this program ends the command instead, which then
// ends as it sees fit; its leftovers are still handled below.
void passOn(int signal)
{
    if (command > 0)
        kill(command, signal);
}

struct Process {
    pid_t parent = 0;
    char state = '?';
};

// Every process of the machine with its parent, from /proc/PID/stat: the
// name in parentheses may hold any character, so the fields are read after
// its last closing parenthesis.
std::map<pid_t, Process> processes()
{
    std::map<pid_t, Process> found;
    DIR *proc = opendir("/proc");
    if (!proc) {
        std::perror("reaper: /proc");
        std::exit(2);
    }
    while (dirent *entry = readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end || pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue; // ended meanwhile
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(line.substr(close + 1));
        Process process;
        fields >> process.state >> process.parent;
        found[pid_t(pid)] = process;
    }
    closedir(proc);
    return found;
}

// The processes below this one that still run (a zombie has ended; its
// parent is below this one too, or it is reaped here).
std::vector<pid_t> descendants()
{
    const auto all = processes();
    std::set<pid_t> below{getpid()};
    std::vector<pid_t> running;
    // Parents usually have lower ids, but ids wrap: repeat until no more are found.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto &[pid, process] : all) {
            if (!below.count(pid) && below.count(process.parent)) {
                below.insert(pid);
                grew = true;
                if (process.state != 'Z')
                    running.push_back(pid);
            }
        }
    }
    return running;
}

std::string commandLine(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    for (char &c : text)
        if (c == '\0')
            c = ' ';
    if (text.empty()) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::getline(comm, text);
        text = "[" + text + "]";
    }
    return text;
}

void reapEnded()
{
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

} // namespace

int main(int argc, char *argv[])
{
    double grace = 5;
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--grace") == 0) {
        grace = std::atof(argv[first + 1]);
        first += 2;
    }
    if (first >= argc || std::strcmp(argv[first], "--") != 0 || first + 1 >= argc) {
        std::fprintf(stderr, "usage: %s [--grace SECONDS] -- COMMAND ARGS...\n", argv[0]);
        return 2;
    }
    ++first;

    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("reaper: PR_SET_CHILD_SUBREAPER");
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = passOn;
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGHUP, SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);

    command = fork();
    if (command < 0) {
        std::perror("reaper: fork");
        return 2;
    }
    if (command == 0) {
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "reaper: %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }

    // Orphans that end while the command runs are reaped on the way.
    int status = 0;
    for (;;) {
        int ended = 0;
        const pid_t pid = waitpid(-1, &ended, 0);
        if (pid == command) {
            status = ended;
            break;
        }
        if (pid < 0 && errno != EINTR) {
            std::perror("reaper: waitpid");
            return 2;
        }
    }
    const int commandStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::set<pid_t> named;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(grace);
    bool killing = false;
    for (;;) {
        reapEnded();
        const auto left = descendants();
        if (left.empty())
            break;
        if (!killing && std::chrono::steady_clock::now() >= deadline)
            killing = true;
        for (pid_t pid : left) {
            if (named.insert(pid).second) {
                std::fprintf(stderr, "reaper: left running: pid %d: %s\n", int(pid), commandLine(pid).c_str());
                kill(pid, SIGTERM);
            } else if (killing) {
                kill(pid, SIGKILL);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!named.empty())
        std::fprintf(stderr, "reaper: %zu process(es) were left running after \"%s\"; ended them\n",
                     named.size(), argv[first]);
    if (commandStatus != 0)
        return commandStatus;
    return named.empty() ? 0 : 1;
}

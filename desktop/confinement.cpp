#include "confinement.h"

#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>

namespace gradomat {

namespace {

// The kernel's headers of Debian 12 know Landlock up to ABI 2; the rights
// that came later carry their kernel numbers here.
constexpr std::uint64_t AccessTruncate = 1ULL << 14; // ABI 3

// Every right that changes the file system or starts a program, as far as
// the kernel's ABI knows it. Reading files and listing folders are not
// among them, and so stay free.
std::uint64_t handledRights(int abi)
{
    std::uint64_t rights = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE
                           | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE
                           | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR
                           | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK
                           | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK
                           | LANDLOCK_ACCESS_FS_MAKE_SYM;
    // ABI 1 refuses every rename and link across folders anyway; from
    // ABI 2 on they are a right of their own.
    if (abi >= 2)
        rights |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        rights |= AccessTruncate;
    return rights;
}

int landlockAbi()
{
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi < 0 ? 0 : int(abi);
}

// Lets the process write to the file at path, as libraries do to /dev/null.
bool allowWriting(int ruleset, const char *path, std::uint64_t rights)
{
    const int file = ::open(path, O_PATH | O_CLOEXEC);
    if (file < 0)
        return true; // nothing there to allow
    landlock_path_beneath_attr rule{};
    rule.allowed_access = rights;
    rule.parent_fd = file;
    const bool added = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
    ::close(file);
    return added;
}

} // namespace

int confineFiles()
{
    const int abi = landlockAbi();
    if (abi < 1)
        return 0;
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = handledRights(abi);
    const long ruleset = syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0);
    if (ruleset < 0)
        return 0;
    const std::uint64_t nullRights = LANDLOCK_ACCESS_FS_WRITE_FILE | (abi >= 3 ? AccessTruncate : 0);
    // Without privileges the kernel confines only a process that can gain
    // none, through a set-user-id program for one; it starts none anyway.
    const bool applied = allowWriting(int(ruleset), "/dev/null", nullRights)
                         && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
                         && syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(int(ruleset));
    return applied ? abi : 0;
}

bool closeInternet()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        return false;
    // Refused as a policy refuses, with "permission denied", never by
    // ending the program: a library that tries shows its own error.
    const std::uint32_t refuse = SCMP_ACT_ERRNO(EACCES);
    bool built = seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    for (const int family : {AF_INET, AF_INET6}) {
        built = built && seccomp_rule_add(filter, refuse, SCMP_SYS(socket), 1,
                                          SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(family))) == 0;
    }
    // io_uring opens sockets of its own, which no filter on socket() sees.
    built = built && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(io_uring_setup), 0) == 0;
    const bool loaded = built && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return loaded;
}

} // namespace gradomat

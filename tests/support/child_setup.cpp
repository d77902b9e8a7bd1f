/*
 * Runs code or a replay program in a child process and hands back its exit status, and changes the
 * user or the mounts of the process that calls it. Those changes stay with the calling process, so
 * they belong in a body given to runInChild, which can then start the replay under them with
 * runReplayIn.
 */
#include "support/child_setup.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

#include "support/child_program.h"

namespace reliability_test {

namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

int runInChild(const std::function<int()>& body) {
    return test_support::ChildProgram(body).wait();
}

int runReplayIn(const std::filesystem::path& replay, const std::filesystem::path& script,
                const std::filesystem::path& folder, const std::filesystem::path& errorFile) {
    return test_support::ChildProgram({.arguments = {replay.string(), script.string()},
                                       .environment = {},
                                       .folder = folder,
                                       .outputFile = {},
                                       .errorFile = errorFile})
        .wait();
}

bool becomeUnprivileged() {
    if (::geteuid() != 0) {
        return true;
    }
    // The user changes last: setgroups and setgid need root's rights, which setuid gives up for
    // good.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

bool becomeUnprivilegedInGroup(gid_t group) {
    return ::geteuid() == 0 && ::setgroups(1, &group) == 0 && ::setgid(kNobody) == 0 &&
           ::setuid(kNobody) == 0;
}

bool privateMounts() {
    // A new namespace can still share mount events with the old one; making the whole tree private
    // stops later mounts from spreading back.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool mountReadOnly(const std::filesystem::path& folder) {
    // A plain bind ignores MS_RDONLY, so the folder is first bound onto itself and that mount is
    // then remounted read-only.
    return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}

}  // namespace reliability_test

/*
 * Forks processes for tests and turns their end into an int, with -1 for a failed fork or an end
 * by signal. A Child's methods share pid_, which is positive only between a successful fork and
 * wait(). The remaining functions change the calling process itself, so they belong in a child's
 * body, with privateMounts() before either mount.
 */
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace reliability_test {

namespace {
constexpr int kThrew = 70;
constexpr uid_t kNobody = 65534;
}  // namespace

Child::Child(const std::function<int()>& body) {
    pid_ = ::fork();
    if (pid_ == 0) {
        // Remains the status if body throws; _exit then skips the exit handlers and stdio buffers
        // inherited from the parent.
        int status = kThrew;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
}

Child::~Child() {
    if (pid_ > 0) {
        // Killing comes first because a body that loops forever would block the wait.
        kill();
        wait();
    }
}

void Child::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
    }
}

int Child::wait() {
    if (pid_ <= 0) {
        return -1;
    }
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, 0);
    // Cleared even on failure, so a later kill() cannot signal a reused process number.
    pid_ = -1;
    if (ended < 0 || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

int runReplayIn(const std::filesystem::path& replay, const std::filesystem::path& script,
                const std::filesystem::path& folder, const std::filesystem::path& errorFile) {
    std::string binary = replay.string();
    std::string scriptName = script.string();
    std::vector<char*> argv{binary.data(), scriptName.data(), nullptr};
    // Opened before the fork, so a relative errorFile is resolved before chdir; dup2's copy
    // survives exec, this close-on-exec descriptor does not.
    const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (error < 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_WRONLY);
        if (nothing < 0 || ::dup2(error, STDERR_FILENO) < 0 || ::dup2(nothing, STDOUT_FILENO) < 0 ||
            ::chdir(folder.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(error);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

bool becomeUnprivileged() {
    if (::geteuid() != 0) {
        return true;
    }
    // The user changes last, since without root the group calls would be refused.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

bool becomeUnprivilegedInGroup(gid_t group) {
    return ::geteuid() == 0 && ::setgroups(1, &group) == 0 && ::setgid(kNobody) == 0 &&
           ::setuid(kNobody) == 0;
}

bool privateMounts() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool mountReadOnly(const std::filesystem::path& folder) {
    // A read-only remount needs a mount point, so the folder is first bound onto itself.
    return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}

}  // namespace reliability_test

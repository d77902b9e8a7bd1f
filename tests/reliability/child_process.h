#pragma once
// Child processes for the tests that need one: to be killed in the middle of its work, to run
// as an unprivileged user, or to have mounts of its own. Nothing in a child reports through
// the test framework; it tells its result by its exit status and the files it leaves.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>

namespace reliability_test {

// The exit status of a child that could not get the user or the mount it needs.
inline constexpr int kNotPermittedHere = 77;

class Child {
  public:
    // Forks; the child runs the body and ends with its result (70 if it throws).
    explicit Child(const std::function<int()>& body);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    // A child still running is killed and reaped.
    ~Child();

    void kill();
    // The child's exit status, or -1 when a signal ended it.
    int wait();

  private:
    pid_t pid_ = -1;
};

inline int runInChild(const std::function<int()>& body) {
    return Child(body).wait();
}

// Runs this copy of mecanografia-replay on the script in the folder, its standard error going
// to the file, and gives its exit status. For use inside a child, after its user or mounts are
// set.
int runReplayIn(const std::filesystem::path& replay, const std::filesystem::path& script,
                const std::filesystem::path& folder, const std::filesystem::path& errorFile);

// Inside a child: a user whom file permissions bind. As root, becomes "nobody"; any other
// user already is one. False when that fails.
bool becomeUnprivileged();
// The same, as root only: "nobody", a member of the group as well as of its own.
bool becomeUnprivilegedInGroup(gid_t group);

// Inside a child: gives it mounts of its own, so that nothing mounted here is seen outside or
// outlives it. False when the system does not permit it.
bool privateMounts();
// Then: a file system of `bytes` in memory over the folder, or the folder read-only.
bool mountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes);
bool mountReadOnly(const std::filesystem::path& folder);

}  // namespace reliability_test

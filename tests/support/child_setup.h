#pragma once
// What the reliability tests do inside a child process before the game runs there: become a
// user whom file permissions bind, or take mounts of its own.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>

namespace reliability_test {

// The exit status of a child that could not get the user or the mount it needs.
inline constexpr int kNotPermittedHere = 77;

// Runs the body in a child process and gives its exit status.
int runInChild(const std::function<int()>& body);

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

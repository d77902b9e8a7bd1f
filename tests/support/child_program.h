#pragma once
// Programs and bodies of code run in a child process beside the test. A child dies with the
// test and never holds the test runner's output; one still running when its ChildProgram is
// destroyed is killed and reaped. Nothing in a child reports through the test framework: it
// tells its result by its exit status, its output files and the files it leaves.

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A variable of a child's environment: its value, or nullopt to remove it.
using EnvironmentChange = std::pair<std::string, std::optional<std::string>>;

// True when the tool is an executable file in a folder of the PATH.
bool onPath(const std::string& tool);

class ChildProgram {
  public:
    struct Options {
        std::vector<std::string> arguments;  // the program first, found on the PATH
        std::vector<EnvironmentChange> environment;
        std::filesystem::path folder;      // the current folder; empty: the test's
        std::filesystem::path outputFile;  // standard output; empty: nowhere
        std::filesystem::path errorFile;   // standard error; empty: nowhere
    };
    // The exit status of a body that threw.
    static constexpr int kBodyThrew = 70;

    // Runs the program.
    explicit ChildProgram(const Options& options);
    // Forks; the child runs the body and ends with its result.
    explicit ChildProgram(const std::function<int()>& body);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit status once the child has ended within the time; -1 for a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // The exit status, however long the child takes; -1 for a signal.
    int wait();
    // Sends the signal, and SIGKILL if that has not ended it within a few seconds; then reaps it.
    void stop(int signal = SIGTERM);
    void kill();

  private:
    void reap(int status);

    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

}  // namespace test_support

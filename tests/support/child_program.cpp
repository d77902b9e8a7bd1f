#include "support/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace test_support {

namespace {

using namespace std::chrono_literals;

// Standard output or standard error of a child to the file, or to nowhere.
void redirect(int descriptor, const std::filesystem::path& file) {
    const int target = file.empty() ? ::open("/dev/null", O_WRONLY)
                                    : ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (target >= 0) {
        ::dup2(target, descriptor);
        ::close(target);
    }
}

// In a child process: it dies with the test, and a test started in the background of a script,
// which may have inherited an ignored SIGINT, does not pass that on.
void tieToTheTest() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::signal(SIGINT, SIG_DFL);
}

}  // namespace

bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (::access((folder + "/" + tool).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

ChildProgram::ChildProgram(const Options& options) {
    std::vector<char*> arguments;
    for (const std::string& argument : options.arguments) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        tieToTheTest();
        // The output does not go where the test runner waits for the test's own, so a test that
        // dies never leaves the runner waiting on its children.
        redirect(STDOUT_FILENO, options.outputFile);
        redirect(STDERR_FILENO, options.errorFile);
        if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0) {
            std::_Exit(126);
        }
        for (const auto& [name, value] : options.environment) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        ::execvp(arguments[0], arguments.data());
        std::_Exit(127);
    }
}

ChildProgram::ChildProgram(const std::function<int()>& body) {
    pid_ = ::fork();
    if (pid_ == 0) {
        tieToTheTest();
        int status = kBodyThrew;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
}

ChildProgram::~ChildProgram() {
    kill();
}

void ChildProgram::reap(int status) {
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProgram::running() {
    int status = 0;
    if (pid_ > 0 && !exitStatus_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
        reap(status);
    }
    return pid_ > 0 && !exitStatus_;
}

std::optional<int> ChildProgram::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    return exitStatus_;
}

int ChildProgram::wait() {
    if (pid_ <= 0) {
        return -1;
    }
    if (!exitStatus_) {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) {
            return -1;
        }
        reap(status);
    }
    return *exitStatus_;
}

void ChildProgram::stop(int signal) {
    if (running()) {
        ::kill(pid_, signal);
        if (!waitForExit(5s)) {
            kill();
        }
    }
}

void ChildProgram::kill() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reap(status);
    }
}

}  // namespace test_support

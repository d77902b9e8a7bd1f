/*
 * Turns SIGINT and SIGTERM into a flag and a readable pipe end, kept in globals because the
 * handler gets no object: the constructor fills them before it installs the handler, and the
 * destructor restores the old actions before it closes the pipe.
 */
#include "backends/sdl/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "backends/posix/system_reason.h"
#include "backends/posix/translation.h"
#include "backends/sdl/window_error.h"

namespace platform::sdl {

namespace {

// A signal handler can reach nothing but these.
volatile std::sig_atomic_t quitRequested = 0;
int wakeReadEnd = -1;
int wakeWriteEnd = -1;

constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction previousActions[2];
bool taken[2] = {false, false};

void noteQuit(int) {
    // The write may change errno under whatever code the signal interrupted.
    const int savedErrno = errno;
    quitRequested = 1;
    // The pipe never fills up: the first byte already ends the game.
    [[maybe_unused]] const ssize_t written = ::write(wakeWriteEnd, "q", 1);
    errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals() {
    int ends[2];
    // Non-blocking, so that the handler can never hang in its write; close-on-exec, so that
    // programs started from here don't inherit the pipe.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw WindowError(
            translated("cannot watch for Ctrl+C: %s", {withReasonTranslated(systemReason(errno))}));
    }
    wakeReadEnd = ends[0];
    wakeWriteEnd = ends[1];
    quitRequested = 0;
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        ::sigaction(kSignals[i], nullptr, &current);
        taken[i] = current.sa_handler == SIG_DFL;
        if (taken[i]) {
            struct sigaction action {};
            action.sa_handler = &noteQuit;
            sigemptyset(&action.sa_mask);
            // Restartable system calls resume instead of failing with EINTR; the pipe does the
            // waking.
            action.sa_flags = SA_RESTART;
            ::sigaction(kSignals[i], &action, &previousActions[i]);
        }
    }
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 2; ++i) {
        if (taken[i]) {
            ::sigaction(kSignals[i], &previousActions[i], nullptr);
        }
    }
    ::close(wakeReadEnd);
    ::close(wakeWriteEnd);
    wakeReadEnd = wakeWriteEnd = -1;
}

bool QuitSignals::requested() const {
    return quitRequested != 0;
}

int QuitSignals::descriptor() const {
    // Nothing here reads the byte, so once a signal has come this stays readable.
    return wakeReadEnd;
}

}  // namespace platform::sdl

#pragma once
// Ctrl+C in the terminal (SIGINT) and a request to terminate (SIGTERM) end the game at its next
// poll, never in the middle of what it does between polls. The handler only notes the signal
// and writes a byte into a pipe; a rest waits on that pipe beside the window system's
// connection, so it ends at once, whichever of the process's threads the signal reached.

namespace platform::sdl {

class QuitSignals {
  public:
    // Takes the two signals over where they have their default action: a program started in
    // the background by a script, with SIGINT ignored, keeps ignoring it. One at a time.
    // Throws WindowError when the pipe cannot be made.
    QuitSignals();
    // Gives the signals back to what handled them before.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool requested() const;
    // Readable from the moment either signal has come.
    int descriptor() const;
};

}  // namespace platform::sdl

#pragma once
// A PulseAudio server of the test's own, from Debian's pulseaudio package, touching nothing of
// the machine's: its configuration, runtime folder, socket and state all in the test's folder,
// no default script, only the modules loaded here, and normal priority, as a desktop user's
// server without realtime scheduling runs. Its one sink plays into nothing; what the sink
// plays can be recorded from its monitor. The sink never rewinds: a sink that does, to mix a
// new stream into what it has played ahead, replays that stretch with the stream in it, but
// its monitor has passed the stretch on already and keeps it without the stream, so the start
// of every stream would be missing from the recording though it is played.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/desktop_session.h"

namespace desktop {

class PrivateSoundServer {
  public:
    static constexpr const char* kSinkName = "mecanografia_test";

    enum class Sink {
        // 16-bit mono at 48000 Hz, as the game plays, so that the server converts nothing.
        AsTheGamePlays,
        // One that takes only AC-3 passed through: the server refuses every stream of samples.
        RefusingSamples,
    };

    explicit PrivateSoundServer(const std::filesystem::path& folder,
                                Sink sink = Sink::AsTheGamePlays);
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the server, again after kill(), and waits until it takes clients. False, with
    // its log in log(), when it does not.
    bool start();
    // Ends it at once, as a crash does: its clients lose it in the middle of what they do.
    void kill();
    // Stops it where it is (SIGSTOP), as a server that hangs does, and lets it go on again.
    void stall();
    void resume();
    std::string log() const;

    // What a client of this server needs: the socket, and no attempt to start a server of its
    // own when this one is away.
    std::vector<test_support::EnvironmentChange> clientEnvironment() const;

  private:
    std::filesystem::path folder_;
    Sink sink_;
    std::optional<test_support::ChildProgram> daemon_;
};

// parec recording the monitor of the server's sink into a file, until stop().
class MonitorRecording {
  public:
    MonitorRecording(const PrivateSoundServer& server, const std::filesystem::path& file);
    // The samples recorded; the recorder is stopped first.
    std::vector<std::int16_t> stop();

  private:
    std::filesystem::path file_;
    std::optional<test_support::ChildProgram> recorder_;
};

}  // namespace desktop

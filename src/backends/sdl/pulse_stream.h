#pragma once
// One playback stream on the PulseAudio server, written a whole tone at a time. Between tones
// the stream holds nothing and stands still, so neither the server nor this program is woken
// for it: no silence is streamed and no refill is asked for. The connection has a thread of
// libpulse's own (its threaded main loop), which exists only while the stream is open.
//
// Every call but the callback may wait for that thread, never for the server: open() waits
// for the server's answers, so it is made on a thread that may wait, never on the game's.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace platform::sdl {

class PulseStream {
  public:
    // The lowest latency the stream asks the server for. A tone written while the stream
    // stands still starts when the server next mixes, at most this long after; and a server
    // that mixes its output ahead only as far as its streams ask wakes once in this time.
    static constexpr double kServerLatencySeconds = 0.012;

    enum class Outcome {
        Open,
        NoServer,  // nothing answers at the server's address
        Failed,    // a server that answered refused the stream, or was lost meanwhile
    };

    // onLost is called, on libpulse's thread, when the server is lost or ends the stream.
    explicit PulseStream(std::function<void()> onLost);
    ~PulseStream();
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    // Connects and opens a 16-bit mono stream at sampleRate. Waits for the server until it
    // answers or giveUp() says so (asked every few milliseconds); reason says why it failed.
    Outcome open(int sampleRate, const std::function<bool()>& giveUp, std::string& reason);
    // Hands the samples to the server, after any written before. Never waits for it.
    void write(const std::int16_t* samples, std::size_t frames);
    // Whether the server was lost or ended the stream since it opened.
    bool lost() const { return lost_.load(); }
    // Asks the server how long a sample written now waits before it is heard: what it holds
    // of the stream, and what its output has mixed ahead. Waits for the answer; none when the
    // server does not answer within a bound.
    std::optional<double> playbackDelaySeconds();

  private:
    static void onContextState(pa_context* context, void* userdata);
    static void onStreamState(pa_stream* stream, void* userdata);
    // Waits on libpulse's thread for a callback, or for a few milliseconds at most.
    void waitBriefly();

    std::function<void()> onLost_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    int sampleRate_ = 0;
    bool ready_ = false;  // the stream has been playing; later failures are losses
    std::atomic<bool> lost_{false};
};

}  // namespace platform::sdl

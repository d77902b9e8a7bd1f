#pragma once
// The headless machine: the game against a scripted keyboard and a virtual clock, with no
// window and no audio. Whole games run in milliseconds and always give the same results.
//
// A script is UTF-8 text, one command a line:
//   # ... or empty      ignored
//   clock HH:MM:SS.hh   time of day at which the virtual clock starts (default 12:00:00.00);
//                       only before any other event
//   gap S               seconds between consecutive keys from here on (default 0.10)
//   text ANYTHING       types the rest of the line after the one space that follows "text",
//                       one key per character, each as its code page 437 byte, one gap apart
//   key NAME            one key: a single character, or enter, space, backspace, tab, esc, up,
//                       down, left, right, home, end, pgup, pgdn, ins, del, f1 ... f10
//   wait S              S seconds pass before the next event
//   shot FILE.png       the screen as it is at that moment, at its native size
//
// Virtual time passes only while the game runs: each keyboard poll advances it by 10
// microseconds, and a foreground tone that must wait lets its time pass.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/speech.h"

namespace platform::headless {

// A malformed script line; what() is the line's number, ": " and what is wrong with it.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }

  private:
    int line_ = 0;
};

struct ScriptEvent {
    enum class Kind { Key, Shot };
    Kind kind = Kind::Key;
    std::int64_t atMicroseconds = 0;  // virtual time since the game started
    std::string key;                  // a poll result: one byte, or "\0" and a scan code
    std::string shotFile;
};

struct Script {
    double startSecondsSinceMidnight = 12 * 3600;
    std::vector<ScriptEvent> events;  // in time order
    // The script's end: the time of its last event, or later when waits close it. The replay
    // gives up on a game still running 120 s after it.
    std::int64_t lastEventMicroseconds = 0;
};

Script parseScript(std::string_view text);

// The screen at the moment of a shot.
struct Shot {
    std::string file;
    platform::ScreenMode mode = platform::ScreenMode::Mode13;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // palette indices, row by row
    std::vector<std::string> rows;     // the text rows as printed, code page 437
    int pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct ReplayOptions {
    std::filesystem::path folder = ".";  // where "res.dat" is read and written and shots go
    bool writeShotFiles = true;          // write each shot as a PNG in the folder
};

struct ReplayResult {
    int exitStatus = 0;  // the game's own, or 3 when still running 120 s after the script's end
    std::vector<Shot> shots;
    std::string log;  // one line per tone, music string and shell command, with its time
    std::int64_t endMicroseconds = 0;  // virtual time when the game ended
};

inline constexpr int kReplayTimeoutStatus = 3;

// The program a replay runs: the whole game, as a rule.
using ReplayProgram = std::function<void(Platform&)>;

ReplayResult runReplay(const Script& script, const ReplayProgram& program,
                       const ReplayOptions& options = {});

// A program that also speaks, through the machine's speech service: what it says goes into the
// log as "speak" lines (see headless_speech.h).
using SpeakingProgram = std::function<void(Platform&, SpeechOutput&)>;

ReplayResult runSpokenReplay(const Script& script, const SpeakingProgram& program,
                             const ReplayOptions& options = {});

}  // namespace platform::headless

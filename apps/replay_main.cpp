// mecanografia-replay SCRIPT [--log FILE] [--voice]: plays a script of key presses against the
// game on the headless machine, in the current folder, and ends with the game's exit status.
// With --voice the voice watches the game from the start, and the log holds what it says.

#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "backends/headless/replay.h"
#include "backends/headless/script_calendar.h"
#include "backends/posix/config_choice.h"
#include "backends/posix/disk_files.h"
#include "flow/main_flow.h"
#include "progress/progress_observer.h"
#include "voice/voice.h"

namespace {

constexpr int kToolFailureStatus = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "mecanografia-replay: %s\n", message.c_str());
    return kToolFailureStatus;
}

std::optional<std::string> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: mecanografia-replay SCRIPT [--log FILE] [--voice]";
    std::string scriptName;
    std::string logName;
    bool voiceOn = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--log" && index + 1 < argc && logName.empty()) {
            logName = argv[++index];
        } else if (argument == "--voice" && !voiceOn) {
            voiceOn = true;
        } else if (scriptName.empty() && !argument.empty() && argument.front() != '-') {
            scriptName = argument;
        } else {
            return fail(usage);
        }
    }
    if (scriptName.empty()) {
        return fail(usage);
    }

    const std::optional<std::string> text = readFile(scriptName);
    if (!text) {
        return fail("cannot read " + scriptName);
    }
    try {
        const platform::headless::Script script = platform::headless::parseScript(*text);
        const platform::headless::ReplayResult result = platform::headless::runSpokenReplay(
            script, [voiceOn](platform::Platform& platform, platform::SpeechOutput& speech) {
                platform::DiskFileStore store;
                platform::headless::ScriptCalendar calendar(platform.clock);
                progress::ProgressObserver progress(
                    platform, store, calendar, [](const std::string& why) {
                        std::fprintf(stderr,
                                     "mecanografia-replay: %s; the phrase history is not kept\n",
                                     why.c_str());
                    });
                if (!voiceOn) {
                    game::runMainFlow(platform, &progress);
                    return;
                }
                // A replay keeps no choice of its own: the voice is on for it alone.
                platform::ConfigFileChoice noChoice({}, "voz");
                voice::Voice voice(platform.screen, speech, noChoice, true);
                game::GameObservers additions({&progress, &voice});
                game::runMainFlow(platform, &additions);
            });
        if (!logName.empty()) {
            std::ofstream log(logName, std::ios::binary | std::ios::trunc);
            log << result.log;
            if (!log.flush()) {
                return fail("cannot write " + logName);
            }
        }
        return result.exitStatus;
    } catch (const platform::headless::ScriptError& error) {
        std::fprintf(stderr, "%s:%s\n", scriptName.c_str(), error.what());
        return kToolFailureStatus;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

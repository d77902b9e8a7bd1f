// mecanografia-replay SCRIPT [--log FILE] [--voice] [--lecciones]: plays a script of key presses
// against the game on the headless machine, in the current folder, and ends with the game's exit
// status. The history and the course are beside the game as in the window; the course's layout
// is España unless the script chooses the other. With --voice the voice speaks from the start,
// and the log holds what it says; with --lecciones the course opens before the title.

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
#include "course/course.h"
#include "course/own_texts.h"
#include "flow/main_flow.h"
#include "progress/progress_observer.h"
#include "voice/voice.h"

namespace {

// Covers bad usage, a script that cannot be read or parsed, and a log that cannot be written. When
// none of these happens, the status is the game's.
constexpr int kToolFailureStatus = 2;

// Hands back the status so that a caller can report and leave in one statement, return fail(...).
int fail(const std::string& message) {
    std::fprintf(stderr, "mecanografia-replay: %s\n", message.c_str());
    return kToolFailureStatus;
}

// Nothing comes back only when the file cannot be opened. An empty file gives an empty string,
// which goes on to the parser. Binary mode keeps the bytes as they are.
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
    const std::string usage =
        "usage: mecanografia-replay SCRIPT [--log FILE] [--voice] [--lecciones]";
    std::string scriptName;
    std::string logName;
    bool voiceOn = false;
    bool lessons = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--log" && index + 1 < argc && logName.empty()) {
            logName = argv[++index];
        } else if (argument == "--voice" && !voiceOn) {
            voiceOn = true;
        } else if (argument == "--lecciones" && !lessons) {
            lessons = true;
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
            script,
            [voiceOn, lessons](platform::Platform& platform, platform::SpeechOutput& speech) {
                platform::DiskFileStore store;
                platform::headless::ScriptCalendar calendar(platform.clock);
                const auto tell = [](const std::string& what) {
                    std::fprintf(stderr, "mecanografia-replay: %s\n", what.c_str());
                };
                progress::ProgressObserver progress(
                    platform, store, calendar, [&tell](const std::string& why) {
                        tell(why + "; the phrase history is not kept");
                    });
                // A replay keeps no choice of its own: the voice is on for it alone, and the
                // layout is the one the script chooses.
                platform::ConfigFileChoice noVoiceChoice({}, "voz");
                platform::ConfigFileChoice noLayoutChoice({}, "teclado");
                std::optional<voice::Voice> voice;
                if (voiceOn) {
                    voice.emplace(platform.screen, speech, noVoiceChoice, true);
                }
                course::Course lessonsBeside({
                    .platform = platform,
                    .store = store,
                    .progress = progress,
                    .calendar = calendar,
                    .layoutChoice = noLayoutChoice,
                    .systemLayout = {},
                    .ownTexts = [&store] { return store.read(course::kOwnTextsName); },
                    .start =
                        lessons ? course::CourseStart::WithLessons : course::CourseStart::WithGame,
                    .voice = voice ? &*voice : nullptr,
                    .unknownLayout = tell,
                    .cannotKeep =
                        [&tell](const std::string& why) {
                            tell(why + "; the lessons passed are not kept");
                        },
                });
                std::vector<game::GameObserver*> beside = {&progress, &lessonsBeside.observer()};
                if (voice) {
                    beside.push_back(&*voice);
                }
                game::GameObservers additions(std::move(beside));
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

/*
 * Builds a scripted headless machine, hangs the progress records, the course and the voice on it,
 * and runs the main flow with all three as observers. What they report through callbacks gathers
 * in one list in order of arrival, while speech goes to the machine's log, from which it is read
 * back.
 */
#include "support/course_game.h"

#include <sstream>

#include "backends/headless/replay.h"
#include "course/own_texts.h"
#include "flow/main_flow.h"

namespace test_support {

// The parts hold references and callbacks into one another, so the members' declaration order
// matters: each is built after those its constructor uses.
CourseGame::CourseGame(std::string_view scriptText, platform::FileStore& store,
                       const CourseGameSetting& setting)
    : machine_(platform::headless::parseScript(scriptText), store),
      calendar_(machine_.platform().clock),
      progress_(machine_.platform(), store, calendar_,
                [this](const std::string& why) { told_.push_back(why); }),
      speech_(machine_.machine()),
      voice_(machine_.screen(), speech_, voiceChoice_, setting.voiceOn),
      layoutChoice_(setting.layoutChoice),
      course_({
          .platform = machine_.platform(),
          .store = store,
          .progress = progress_,
          .calendar = calendar_,
          .layoutChoice = layoutChoice_,
          .systemLayout = [layout = setting.systemLayout] { return layout; },
          .ownTexts = [&store] { return store.read(course::kOwnTextsName); },
          .start = setting.start,
          .voice = &voice_,
          .unknownLayout = [this](const std::string& text) { told_.push_back("layout " + text); },
          .cannotKeep = [this](const std::string& why) { told_.push_back(why); },
      }),
      additions_({&progress_, &course_.observer(), &voice_}) {}

std::optional<int> CourseGame::run(std::size_t stopAfterShots) {
    machine_.machine().stopAfterShots(stopAfterShots);
    try {
        // Reaching the shot limit unwinds the game by an exception, and the empty result tells
        // that from a real exit status.
        return machine_.run([this] { game::runMainFlow(machine_.platform(), &additions_); });
    } catch (const platform::headless::StoppedAtShot&) {
        return std::nullopt;
    }
}

std::vector<std::string> CourseGame::spoken() const {
    std::vector<std::string> said;
    std::istringstream lines(log());
    for (std::string line; std::getline(lines, line);) {
        // Whatever precedes "speak" on a log line is cut off, and lines without it are passed
        // over.
        const std::size_t at = line.find("speak");
        if (at != std::string::npos) {
            said.push_back(line.substr(at));
        }
    }
    return said;
}

}  // namespace test_support

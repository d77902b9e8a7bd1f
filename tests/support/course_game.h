#pragma once
// The whole game on the headless machine with the history, the course and the voice beside it,
// wired as the programs wire them: records and curso.txt in the given store, dated by the
// script's clock, the layout's choice in memory, the voice's speech in the machine's log.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "backends/headless/headless_speech.h"
#include "backends/headless/script_calendar.h"
#include "course/course.h"
#include "platform/files.h"
#include "progress/progress_observer.h"
#include "voice/voice.h"

namespace test_support {

// A choice kept in memory, as a configuration file would keep it.
class MemoryChoice final : public platform::SavedChoice {
  public:
    explicit MemoryChoice(std::string text = "") : text_(std::move(text)) {}
    std::string load() override { return text_; }
    void save(std::string_view text) override { text_ = text; }

  private:
    std::string text_;
};

struct CourseGameSetting {
    course::CourseStart start = course::CourseStart::WithGame;
    bool voiceOn = false;
    std::string layoutChoice;  // the kept choice's text, "" for none
    std::string systemLayout;  // as the window would report it
};

class CourseGame {
  public:
    // The store must outlive the game; the learner's own text is its textos.txt.
    CourseGame(std::string_view scriptText, platform::FileStore& store,
               const CourseGameSetting& setting = {});

    // Runs the game until it ends, giving its exit status, or until the shot numbered
    // stopAfterShots (from 1) has been taken, giving nothing.
    std::optional<int> run(std::size_t stopAfterShots = 0);

    const std::vector<platform::headless::Shot>& shots() const {
        return machine_.machine().shots();
    }
    // The machine's log: tones, music strings and, as "speak" lines, what the voice said.
    const std::string& log() const { return machine_.machine().log(); }
    std::vector<std::string> spoken() const;
    // What the course told, each time: an unknown layout, a progress it could not keep.
    const std::vector<std::string>& told() const { return told_; }
    MemoryChoice& layoutChoice() { return layoutChoice_; }

  private:
    platform::headless::HeadlessPlatform machine_;
    platform::headless::ScriptCalendar calendar_;
    std::vector<std::string> told_;
    progress::ProgressObserver progress_;
    platform::headless::HeadlessSpeech speech_;
    MemoryChoice voiceChoice_;
    voice::Voice voice_;
    MemoryChoice layoutChoice_;
    course::Course course_;
    game::GameObservers additions_;
};

}  // namespace test_support

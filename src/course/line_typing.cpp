/*
 * Runs one line from its first picture to its record. typeLine() draws it through LineScreen, then
 * takes keys until each character has been typed right: a right key moves `at` on and the screen
 * with it, a wrong one leaves both in place and is noted in the record. The figures are gathered
 * in a local GameState, from which the statistics routine works out the rates.
 */
#include "course/line_typing.h"

#include "base/game_state.h"
#include "course/course_screen.h"
#include "course/finger_guide.h"
#include "course/spoken.h"
#include "exercise/keystroke.h"
#include "exercise/phrase_screen.h"
#include "keyboard/key_map.h"
#include "platform/cp437_text.h"
#include "results/statistics.h"

namespace course {

using platform::LineEnd;
using platform::operator""_cp437;
using platform::SpeechKind;

namespace {

constexpr int kHeadingRow = 4;
constexpr int kHeadingColour = 11;
constexpr int kWrongRow = 20;
constexpr int kWrongColour = 12;

class LineScreen {
  public:
    LineScreen(const CourseContext& context, const std::string& text)
        : context_(context), screen_(context.platform.screen), text_(text) {}

    void draw(const LineHeading& heading) {
        screen_.setMode(platform::ScreenMode::Mode12);
        drawCourseKeyboard(context_.layout, screen_);
        printRow(kHeadingRow, kHeadingColour,
                 heading.title + std::string(" - línea "_cp437) + std::to_string(heading.number) +
                     " de " + std::to_string(heading.lines));
        printRow(kLeaveRow, kLeaveColour, std::string(kLeaveText));
        screen_.setColour(exercise::kPhraseColour);
        screen_.locate(exercise::kPhraseRow, 1);
        screen_.print(text_, LineEnd::Stay);
        moveArrow(0);
        lightNext(0);
    }

    // The character at `at` was typed right: it stands out, the one before goes back.
    void typed(std::size_t at) {
        // Columns count from 1 and `at` from 0, so `at` is also the column of the character
        // before. For at = 4, column 4 gets text_[3] back in the phrase colour and column 5 shows
        // text_[4] as typed.
        if (at > 0) {
            printAt(exercise::kPhraseRow, static_cast<int>(at), exercise::kPhraseColour,
                    text_.substr(at - 1, 1));
        }
        printAt(exercise::kPhraseRow, static_cast<int>(at) + 1, exercise::kTypedColour,
                text_.substr(at, 1));
        // The old keys are unlit before the next are lit: two characters in a row may share a key,
        // as in "ll", and the other order would put out the one just lit.
        unlight(at);
        printRow(kWrongRow, kWrongColour, "");
        if (at + 1 < text_.size()) {
            moveArrow(at + 1);
            lightNext(at + 1);
        }
    }

    void wrong(std::size_t at) {
        printRow(kWrongRow, kWrongColour, "Era " + fingerLine(context_.layout, text_[at]));
        context_.say("Era " + spokenHowToType(context_.layout, text_[at]),
                     SpeechKind::Interrupting);
    }

  private:
    void printAt(int row, int column, int colour, const std::string& text) {
        course::printAt(screen_, row, column, colour, text);
    }
    void printRow(int row, int colour, const std::string& text) {
        course::printRow(screen_, row, colour, text);
    }

    // The old arrow is drawn over in colour 0 to wipe it. Only the one just before is wiped, so
    // the arrow must move on one character at a time.
    void moveArrow(std::size_t at) {
        if (at > 0) {
            printAt(exercise::kArrowRow, static_cast<int>(at), 0, std::string(exercise::kArrow));
        }
        printAt(exercise::kArrowRow, static_cast<int>(at) + 1, exercise::kPhraseColour,
                std::string(exercise::kArrow));
    }

    void lightNext(std::size_t at) {
        if (const std::optional<Typing> typing = typingOf(context_.layout, text_[at])) {
            lightKeys(*typing, screen_);
        }
        printRow(kFingerRow, kFingerColour, fingerLine(context_.layout, text_[at]));
    }

    void unlight(std::size_t at) {
        if (const std::optional<Typing> typing = typingOf(context_.layout, text_[at])) {
            unlightKeys(*typing, screen_);
        }
    }

    const CourseContext& context_;
    platform::ScreenDevice& screen_;
    const std::string& text_;
};

bool typesSomething(const CourseContext& context, const std::string& key) {
    return key.size() == 1 && typingOf(context.layout, key.front()).has_value();
}

}  // namespace

std::optional<progress::HistoryRecord> typeLine(const CourseContext& context,
                                                const LineHeading& heading,
                                                const std::string& text) {
    platform::Platform& platform = context.platform;
    LineScreen screen(context, text);
    screen.draw(heading);
    context.say(spokenLine(heading, text), SpeechKind::NewPicture);

    progress::HistoryRecord result;
    game::GameState figures;
    figures.phraseIndex = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string key = context.nextKey();
        if (leavesCourse(key)) {
            return std::nullopt;
        }
        // Keys that type nothing on the layout (Enter, the function keys) are no part of the
        // line, as in the exercises.
        if (!typesSomething(context, key) && key != text.substr(at, 1)) {
            continue;
        }
        // The first counted key starts the clock, right or wrong, so time spent reading the line
        // beforehand is not measured.
        if (figures.keystrokes == 0) {
            figures.startTime = platform.clock.secondsSinceMidnight();
        }
        figures.keystrokes += 1;
        if (key.front() != text[at]) {
            platform.sound.play(exercise::kWrongKeyMusic);
            // Both strings grow together, so the same index pairs a wanted character with what was
            // typed for it. Typing "sal" as s, d, a, l leaves "a" and "d" here, with 4 keystrokes
            // and 3 correct.
            result.expected += text[at];
            result.typed += key.front();
            screen.wrong(at);
            continue;
        }
        platform.sound.tone(key == " " ? keyboard::kSpaceBarToneHz : keyboard::kCharacterToneHz,
                            exercise::kClickTicks);
        screen.typed(at);
        ++at;
    }
    figures.endTime = platform.clock.secondsSinceMidnight();
    figures.cursorPos = static_cast<float>(text.size());
    results::computePhraseStatistics(figures);
    result.hundredths =
        platform::ElapsedTime::between(figures.startTime, figures.endTime).hundredths();
    result.keystrokes = static_cast<int>(figures.keystrokes);
    // The loop ends only once every character was typed right, so the text's length is the number
    // of correct keys.
    result.correct = static_cast<int>(text.size());
    result.keysPerMinute = figures.keysPerMinute;
    result.correctPerMinute = figures.correctPerMinute;
    result.effectiveness = figures.effectiveness;
    result.text = text;
    return result;
}

}  // namespace course

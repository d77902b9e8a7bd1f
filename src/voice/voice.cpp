#include "voice/voice.h"

#include <vector>

#include "exercise/phrase_screen.h"
#include "keyboard/character_names.h"
#include "platform/key_buffer.h"
#include "voice/spoken_text.h"

namespace voice {

using game::FlowState;
using platform::SpeechKind;

namespace {

const std::string kSwitchKey = platform::extendedKey(platform::scan::kF3);
const std::string kRepeatKey = platform::extendedKey(platform::scan::kF4);

// The saved choice: one word and a line end.
constexpr std::string_view kOnChoice = "activada\n";
constexpr std::string_view kOffChoice = "desactivada\n";

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

}  // namespace

Voice::Voice(const platform::ScreenDevice& screen, platform::SpeechOutput& speech,
             platform::SavedChoice& choice, bool startOn)
    : screen_(screen),
      speech_(speech),
      choice_(choice),
      on_(startOn || choice.load() == kOnChoice) {}

void Voice::onFlowEntering(FlowState next, const game::GameState& state) {
    state_ = &state;
    switch (next) {
        case FlowState::MenuCycle:
            context_ = Context::Menu;
            menuLine_ = -1;
            break;
        case FlowState::CombatCheck:
            context_ = state.modeCombat == 1 ? Context::Menu : Context::Screens;
            menuLine_ = -1;
            break;
        case FlowState::ExerciseStart:
            context_ = Context::Exercise;
            break;
        case FlowState::PhraseReady:
            // The keyboard picture is drawn by now: it is no text to read, so the rows are
            // taken as they are, and only what the phrase run prints after them is said.
            context_ = Context::Exercise;
            for (int row = 1; row <= screen_.textRows() && row <= kMostRows; ++row) {
                rows_[row] = readableText(screen_.rowText(row));
            }
            generation_ = screen_.generation();
            break;
        case FlowState::PhraseTyping:
            // The same screen as the ready step's: what is new on it is still said.
            context_ = Context::Exercise;
            break;
        case FlowState::Title:
        case FlowState::Dispatch:
        case FlowState::Statistics:
        case FlowState::ChallengeEnd:
            // These draw pictures of their own: a line that reads as one of the picture before
            // it is still a new line to say.
            context_ = Context::Screens;
            rows_.fill("");
            freshPicture_ = true;
            break;
        default:
            context_ = Context::Screens;
            break;
    }
}

std::string Voice::keyTaken(std::string key) {
    if (state_ == nullptr) {
        return key;
    }
    readScreen();
    return takeVoiceKey(key) ? "" : key;
}

bool Voice::takeVoiceKey(const std::string& key) {
    if (key == kSwitchKey) {
        switchVoice();
        return true;
    }
    if (key == kRepeatKey) {
        if (!lastText_.empty()) {
            speech_.announce(lastText_, SpeechKind::Interrupting);
            if (on_) {
                speech_.say(lastText_, SpeechKind::Interrupting);
            }
        }
        return true;
    }
    return false;
}

void Voice::onKeystroke(const game::Keystroke& keystroke, const game::GameState&) {
    // The phrase still asks for the same character: it is named.
    if (!keystroke.right) {
        tell(keyboard::characterName(static_cast<unsigned char>(keystroke.expected)),
             SpeechKind::Interrupting);
    }
}

void Voice::readScreen() {
    if (screen_.generation() == generation_) {
        return;
    }
    generation_ = screen_.generation();
    switch (context_) {
        case Context::Menu:
            readMenu();
            break;
        case Context::Exercise:
            readExercise();
            break;
        case Context::Screens:
            readChangedRows();
            break;
    }
}

void Voice::readChangedRows() {
    // A line that was there and is gone or changed means the picture changed: what was being
    // said of the old one is no longer worth finishing. Two such lines make a new picture, which
    // is read whole, since a line of it may read as the old picture's line in its place did.
    int replaced = 0;
    std::vector<std::string> fresh;
    for (int row = 1; row <= screen_.textRows() && row <= kMostRows; ++row) {
        std::string text = readableText(screen_.rowText(row));
        if (text == rows_[row]) {
            continue;
        }
        replaced += rows_[row].empty() ? 0 : 1;
        if (!text.empty()) {
            fresh.push_back(text);
        }
        rows_[row] = std::move(text);
    }
    const bool newPicture = freshPicture_ || replaced >= 2;
    freshPicture_ = false;
    if (newPicture) {
        fresh.clear();
        for (int row = 1; row <= screen_.textRows() && row <= kMostRows; ++row) {
            if (!rows_[row].empty()) {
                fresh.push_back(rows_[row]);
            }
        }
    }
    for (std::size_t index = 0; index < fresh.size(); ++index) {
        SpeechKind kind = SpeechKind::Queued;
        if (index == 0 && newPicture) {
            kind = SpeechKind::NewPicture;
        } else if (index == 0 && replaced > 0) {
            kind = SpeechKind::Interrupting;
        }
        tell(fresh[index], kind);
    }
}

void Voice::readMenu() {
    bool linesChanged = false;
    for (int row = 1; row <= screen_.textRows() && row <= kMostRows; ++row) {
        std::string text = readableText(screen_.rowText(row));
        linesChanged = linesChanged || text != rows_[row];
        rows_[row] = std::move(text);
    }
    // The marker points at a menu line by the top pixel row of its text.
    const int markerRow = static_cast<int>(state_->menuCursorY) / screen_.cellHeight() + 1;
    if (markerRow < 1 || markerRow > kMostRows || rows_[markerRow].empty()) {
        return;
    }
    if (!linesChanged && state_->menuCursorY == menuLine_) {
        return;
    }
    menuLine_ = state_->menuCursorY;
    int lines = 0;
    int place = 0;
    for (int row = 1; row <= kMostRows; ++row) {
        if (!rows_[row].empty()) {
            ++lines;
            if (row == markerRow) {
                place = lines;
            }
        }
    }
    tell(sentenceCase(rows_[markerRow]) + ", " + std::to_string(place) + " de " +
             std::to_string(lines),
         linesChanged ? SpeechKind::NewPicture : SpeechKind::Interrupting);
}

void Voice::readExercise() {
    const std::string& phrase = state_->phrases[static_cast<std::size_t>(state_->phraseIndex)];
    const std::string phraseText = readableText(phrase);
    for (int row = 1; row <= screen_.textRows() && row <= kMostRows; ++row) {
        std::string text = readableText(screen_.rowText(row));
        if (text == rows_[row]) {
            continue;
        }
        const bool appeared = rows_[row].empty();
        rows_[row] = text;
        if (text.empty() || row == exercise::kArrowRow) {
            continue;
        }
        if (row == exercise::kPhraseRow) {
            if (appeared && startsWith(text, phraseText)) {
                tell(phraseText, SpeechKind::NewPicture);
                // In the challenge the score stands at the right of the arrow's and the
                // phrase's rows.
                const std::string score = readableText(text.substr(phraseText.size()));
                const std::string label = readableText(screen_.rowText(exercise::kArrowRow));
                if (!score.empty()) {
                    tell(label + " " + score, SpeechKind::Queued);
                }
            }
            continue;
        }
        // The rival's row grows as the rival types the phrase: its progress is not read, its
        // win is.
        if (startsWith(phraseText, text)) {
            continue;
        }
        tell(text, SpeechKind::Interrupting);
    }
}

void Voice::switchVoice() {
    // A running phrase is not disturbed; the choice is kept again as it is, so that a switch
    // shown beside the game (the page's) goes back to what holds.
    if (!phraseRunning()) {
        if (on_) {
            speech_.say("Voz desactivada", SpeechKind::Interrupting);
        }
        on_ = !on_;
        speech_.announce(on_ ? "Voz activada" : "Voz desactivada", SpeechKind::Interrupting);
        if (on_) {
            speech_.say("Voz activada", SpeechKind::Interrupting);
        }
    }
    choice_.save(on_ ? kOnChoice : kOffChoice);
}

void Voice::tell(const std::string& text, SpeechKind kind) {
    lastText_ = text;
    speech_.announce(text, kind);
    if (on_) {
        speech_.say(text, kind);
    }
}

}  // namespace voice

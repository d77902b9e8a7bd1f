#pragma once
// The voice: the game read aloud for a player who cannot see the screen. It watches the game
// through the observer hook only: at every keyboard poll it reads what the screen shows, the
// game's record for what the screen does not say in words (the menu marker), and the game's
// events for the rest (a wrong key).
// F3 switches it on and off, F4 says the last text again; both keys are kept from the game.

#include <array>
#include <cstdint>
#include <string>

#include "base/game_observer.h"
#include "base/narration.h"
#include "platform/screen.h"
#include "platform/speech.h"

namespace voice {

class Voice final : public game::GameObserver, public game::Narration {
  public:
    // The screen, the service and the choice must outlive the voice. The voice starts on when
    // asked to, or when the choice saved last says so.
    Voice(const platform::ScreenDevice& screen, platform::SpeechOutput& speech,
          platform::SavedChoice& choice, bool startOn);

    std::string keyTaken(std::string key) override;

    bool on() const { return on_; }

    // For the screens of an addition beside the game: said as the game's texts are.
    void narrate(const std::string& text, platform::SpeechKind kind) override { tell(text, kind); }
    bool takeVoiceKey(const std::string& key) override;

  private:
    enum class Context { Screens, Menu, Exercise };

    void onFlowEntering(game::FlowState next, const game::GameState& state) override;
    void onKeystroke(const game::Keystroke& keystroke, const game::GameState& state) override;

    void readScreen();
    void readMenu();
    void readExercise();
    void readChangedRows();
    void switchVoice();
    void tell(const std::string& text, platform::SpeechKind kind);

    const platform::ScreenDevice& screen_;
    platform::SpeechOutput& speech_;
    platform::SavedChoice& choice_;
    bool on_ = false;
    const game::GameState* state_ = nullptr;
    Context context_ = Context::Screens;

    // The screen's text rows as last read, so that only what is new is said.
    static constexpr int kMostRows = 30;
    std::array<std::string, kMostRows + 1> rows_;
    std::uint64_t generation_ = ~std::uint64_t{0};
    bool freshPicture_ = false;
    float menuLine_ = -1;
    std::string lastText_;
};

}  // namespace voice

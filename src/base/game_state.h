#pragma once
// GameState: all the data of the game in one record, of which there is one for the whole run.

#include <array>
#include <string>

#include "platform/platform.h"

namespace game {

struct GameState {
    double pauseStart = 0;
    double pauseNow = 0;
    std::string lastKey;
    float menuCursorY = 0;
    float modeCombat = 0;
    float modeSimple = 0;
    float modeMix = 0;
    float modeChallenge = 0;
    std::string playerName;
    float score = 0;
    float challengePhraseDone = 0;
    float timingStarted = 0;
    float cursorPos = 0;
    float keystrokes = 0;
    float rivalDivisor = 0;
    float keyOutlineColour = 0;
    float keyLightColour = 0;
    float phraseIndex = 0;
    float lastKeyX = 0;
    float lastKeyY = 0;
    float spaceBarUnlit = 0;
    float rivalPos = 0;
    float simplePhraseDone = 0;
    float mixPhraseDone = 0;
    double startTime = 0;
    double nowTime = 0;
    float playerWon = 0;
    float rivalWon = 0;
    double endTime = 0;
    double elapsed = 0;
    float keysPerMinute = 0;
    float correctPerMinute = 0;
    float effectiveness = 0;
    float averageDivisor = 0;
    double totalElapsed = 0;
    float totalKeysPerMinute = 0;
    float totalCorrectPerMinute = 0;
    float totalEffectiveness = 0;
    std::string secondsText;
    // Numbered 1 to 32; entry 0 is never used.
    std::array<std::string, 33> phrases;

    // Field by field, so that a comparison with a fresh GameState covers every field.
    bool operator==(const GameState&) const = default;
};

// Sets every number to 0 and every string to "", closes any file left open and returns the
// sound to its initial settings. The screen is left as it is.
void resetAllState(GameState& state, platform::Platform& platform);

// Code page 437 text in capitals or small letters: only a to z and A to Z change.
std::string toCapitals(std::string text);
std::string toSmallLetters(std::string text);

}  // namespace game

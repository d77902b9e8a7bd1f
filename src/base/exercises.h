#pragma once
// The four exercises, by the names that the main menu gives them: the one home of those names,
// for the menu's lines and for whatever beside the game names an exercise.

#include <array>
#include <string_view>

#include "base/game_state.h"

namespace game {

inline constexpr std::string_view kFraseSimple = "FRASE SIMPLE";
inline constexpr std::string_view kFraseMix = "FRASE MIX";
inline constexpr std::string_view kElReto = "EL RETO";
inline constexpr std::string_view kNefaCombate = "NEFA COMBATE";
inline constexpr std::array<std::string_view, 4> kExerciseNames = {kFraseSimple, kFraseMix, kElReto,
                                                                   kNefaCombate};

// The name of the exercise that the record's mode flag says was chosen; FRASE SIMPLE's when no
// other flag is set.
constexpr std::string_view exerciseName(const GameState& state) {
    if (state.modeCombat == 1) {
        return kNefaCombate;
    }
    if (state.modeChallenge == 1) {
        return kElReto;
    }
    if (state.modeMix == 1) {
        return kFraseMix;
    }
    return kFraseSimple;
}

}  // namespace game

// Placeholder until the challenge's records are built.
#include "results/challenge_summary.h"
#include "results/high_scores.h"
#include "results/name_entry.h"

namespace results {

void showChallengeSummary(GameState&, Platform&) {}
void showHighScores(const float&, const std::string&, Platform&) {}
void askPlayerName(std::string&, Platform& platform) {
    platform.screen.setMode(platform::ScreenMode::Mode12);
}

}  // namespace results

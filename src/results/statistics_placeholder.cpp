// Placeholder until the statistics are built.
#include "results/statistics.h"

namespace results {

void computePhraseStatistics(GameState&) {}
void showPhraseStatistics(GameState&, Platform&) {}
void printStatisticsLines(GameState&, double, float, float, float, Platform&) {}

}  // namespace results

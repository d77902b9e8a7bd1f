#pragma once
// The screen "TU PROGRESO": the figures of the history in the game's 640 x 480 picture, its 16
// colours and its font, over the drawn Spanish keyboard whose key faces show how often each key
// was missed.

#include "platform/screen.h"
#include "progress/history_file.h"
#include "progress/progress_summary.h"

namespace progress {

// Sets mode 12 and draws the whole screen; an empty history says so in one line over the
// keyboard as the exercises draw it.
void drawProgressScreen(const ProgressSummary& summary, platform::ScreenDevice& screen);

// What the screen shows: the records read and their figures.
struct ShownProgress {
    NewestRecords newest;
    ProgressSummary summary;
};

// The screen for the newest records of the file, as F2 shows it.
ShownProgress drawProgressOfHistory(const HistoryFile& file, platform::ScreenDevice& screen);

// The colour of a key face for its figures: grey with too little data, else green, yellow, light
// red or red as the share of misses grows.
int keyFaceColour(const KeyFigures& figures);

}  // namespace progress

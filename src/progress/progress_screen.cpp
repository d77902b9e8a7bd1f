/*
 * Draws the learner's progress from a summary of the history: figures in words at the top, the
 * keyboard coloured by misses, and two charts below. drawProgressOfHistory reads the file, has it
 * summarised and hands the summary to drawProgressScreen, which sets the mode, draws the keyboard
 * and then puts the rest over it. That order matters, as the key faces are painted onto a keyboard
 * already drawn. With neither phrases nor course lines, a message replaces the figures, the legend
 * and the charts.
 */
#include "progress/progress_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/game_state.h"
#include "keyboard/key_faces.h"
#include "keyboard/keyboard_picture.h"
#include "platform/cp437_text.h"

namespace progress {

namespace {

using platform::LineEnd;
using platform::operator""_cp437;
using platform::ScreenDevice;

constexpr int kTitleColour = 14;
constexpr int kTextColour = 7;
constexpr int kHighlightColour = 15;
constexpr int kFrameColour = 8;
constexpr int kCorrectColour = 10;
constexpr int kEffectivenessColour = 11;
constexpr int kTrendColour = 14;
constexpr int kScoreColour = 13;
// The drawn keyboard's face colour, which a key with too little data keeps.
using keyboard::kKeyFaceColour;

// One step of the colour scale. The share is an upper bound that is itself excluded, and the steps
// must stand in rising order because the first that fits is taken.
struct Band {
    double belowShare;
    int colour;
};
// A share of exactly 0.03 already belongs to the second band. The last bound lies above 1, so that
// a key missed every time still finds its colour. The legend takes its colours from here but
// spells its percentages out, so both must change together.
constexpr Band kMissBands[] = {{0.03, 10}, {0.08, 14}, {0.15, 12}, {2, 4}};

// The figures' words with accents, as the screen's code page has them. Named here rather than
// written inside the longer expressions that join them: clang 14 fails on the literal there.
constexpr std::string_view kLastScore = "última "_cp437;
constexpr std::string_view kLastTen = "Las últimas 10 frases: "_cp437;
constexpr std::string_view kDaysPractised = "Días de práctica: "_cp437;
constexpr std::string_view kOfTheLast = "últimas "_cp437;
constexpr std::string_view kCourseLines = ", líneas del curso: "_cp437;

// The two charts' frames, above the closing line.
constexpr int kChartTop = 306;
// Text rows are 16 pixels high in this mode, so row 30, the closing line, starts at pixel 464,
// just below the frames.
constexpr int kChartBottom = 458;
constexpr int kSpeedLeft = 16;
constexpr int kSpeedRight = 424;
// Text column 56 starts at pixel 440, which lines this frame up with the chart's title.
constexpr int kScoresLeft = 440;
constexpr int kScoresRight = 624;
// The first point is at x 21 and the 51st at 421, the last that fits inside the right edge at 424.
constexpr int kPointPitch = 8;
constexpr std::size_t kScoresShown = 20;
// Each bar is 7 pixels wide with 2 left blank. Twenty of them start from x 444 to 615, and the
// last ends at 621, inside the frame; more bars would need a smaller pitch.
constexpr int kBarPitch = 9;

void printAt(ScreenDevice& screen, int row, int column, int colour, std::string_view text) {
    screen.setColour(colour);
    screen.locate(row, column);
    screen.print(text, LineEnd::NewLine);
}

std::string whole(double value) {
    return std::to_string(std::llround(value));
}

std::string typingTime(std::int64_t hundredths) {
    // Hundredths are cut off, and seconds are shown only below an hour: 125 seconds read "2 min 05
    // s", 3725 read "1 h 02 min".
    const std::int64_t seconds = hundredths / 100;
    char text[40];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld h %02lld min",
                      static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld min %02lld s", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    }
    return text;
}

// Each square's figures are those of every character it types (a vowel and its accented form).
void paintKeyFaces(const ProgressSummary& summary, ScreenDevice& screen) {
    // Keyed by the square's corner, which all the characters on one key share. The sums must be
    // complete before any face is painted, since entries of the same square need not be
    // neighbours.
    std::map<std::pair<int, int>, KeyFigures> squares;
    for (std::size_t key = 0; key < summary.keys.size(); ++key) {
        // The summary's keys and the key map run in parallel, the same index meaning the same
        // character, so the two must keep one order.
        const keyboard::KeyMapEntry& entry = keyboard::keyMap()[key];
        KeyFigures& square = squares[{entry.cornerX, entry.cornerY}];
        square.attempts += summary.keys[key].attempts;
        square.misses += summary.keys[key].misses;
    }
    for (const keyboard::KeyMapEntry& entry : keyboard::keyMap()) {
        const int colour = keyFaceColour(squares[{entry.cornerX, entry.cornerY}]);
        // The space bar's corner is its top left, so its face extends downwards; the other keys'
        // corner is the bottom left and their face lies above it. The faces start and end one
        // pixel inside the square, which spares the outline.
        if (entry.shape == keyboard::KeyShape::SpaceBar) {
            keyboard::paintKeyFace(screen, entry.cornerX + 1, entry.cornerY + 1,
                                   entry.cornerX + 289, entry.cornerY + 31, colour);
        } else {
            keyboard::paintKeyFace(screen, entry.cornerX + 1, entry.cornerY - 31,
                                   entry.cornerX + 31, entry.cornerY - 1, colour);
        }
    }
}

void drawLegend(ScreenDevice& screen) {
    printAt(screen, 18, 3, kTextColour, "Fallos:");
    // The bands' shares as the key faces are coloured by them.
    const std::pair<int, std::string_view> items[] = {{kMissBands[0].colour, "menos del 3%"},
                                                      {kMissBands[1].colour, "hasta el 8%"},
                                                      {kMissBands[2].colour, "hasta el 15%"},
                                                      {kMissBands[3].colour, "más"_cp437},
                                                      {kKeyFaceColour, "pocos datos"}};
    int column = 11;
    for (const auto& [colour, label] : items) {
        printAt(screen, 18, column, colour, "█"_cp437);
        printAt(screen, 18, column + 2, kTextColour, label);
        // The label starts two columns after its block, and two blanks follow it: "menos del 3%"
        // has 12 characters, so the next block moves from column 11 to 27. Sizes equal columns
        // because the labels have one byte per character.
        column += static_cast<int>(label.size()) + 4;
    }
}

void box(ScreenDevice& screen, int x1, int y1, int x2, int y2, int colour) {
    screen.box(x1, y1, x2, y2, colour, platform::BoxStyle::Filled);
}

int chartY(double value, double top) {
    // Values beyond the scale are held at its edges, so nothing is drawn outside the frame. The
    // top must be above zero. Zero lands on y 456 and the top on 308; with a top of 100, a value
    // of 50 lands on 382.
    const double share = std::clamp(value / top, 0.0, 1.0);
    return kChartBottom - 2 - static_cast<int>(std::lround(share * (kChartBottom - kChartTop - 4)));
}

void drawSpeedChart(const ProgressSummary& summary, ScreenDevice& screen) {
    // The trend's ends count as well, since the line may rise above every point. A highest figure
    // of 163 gives a scale to 200, and exactly 200 stays at 200; the minimum of 50 keeps the scale
    // above zero when there are no points.
    double highest = std::max(summary.trendFirst, summary.trendLast);
    for (const ChartPoint& point : summary.chart) {
        highest = std::max(highest, point.correctPerMinute);
    }
    // The scale's top: the next multiple of 50 above the highest figure.
    const double top = std::max(50.0, std::ceil(highest / 50) * 50);
    printAt(screen, 19, 3, kCorrectColour, "Correctas por minuto (hasta " + whole(top) + ")");
    printAt(screen, 19, 36, kEffectivenessColour, "y efectividad");
    screen.box(kSpeedLeft, kChartTop, kSpeedRight, kChartBottom, kFrameColour,
               platform::BoxStyle::Outline);
    const auto xOf = [](std::size_t at) {
        return kSpeedLeft + 5 + static_cast<int>(at) * kPointPitch;
    };
    // The trend line first, so that the points stay on top of it.
    if (summary.chart.size() >= 2) {
        const int first = xOf(0);
        const int last = xOf(summary.chart.size() - 1);
        for (int x = first; x <= last; ++x) {
            // Runs from 0 to 1 across the line. The divisor is at least one pitch, because fewer
            // than two points draw no trend.
            const double along = static_cast<double>(x - first) / (last - first);
            screen.setPixel(
                x,
                chartY(summary.trendFirst + along * (summary.trendLast - summary.trendFirst), top),
                kTrendColour);
        }
    }
    for (std::size_t at = 0; at < summary.chart.size(); ++at) {
        const int x = xOf(at);
        // Effectiveness has its own fixed scale to 100, whatever the speed scale is. Its mark is
        // drawn first, so the speed's mark covers it where the two meet.
        const int effectiveness = chartY(summary.chart[at].effectiveness, 100);
        box(screen, x - 1, effectiveness - 1, x + 1, effectiveness + 1, kEffectivenessColour);
        const int correct = chartY(summary.chart[at].correctPerMinute, top);
        box(screen, x - 1, correct - 1, x + 1, correct + 1, kCorrectColour);
    }
}

void drawScoresChart(const ProgressSummary& summary, ScreenDevice& screen) {
    printAt(screen, 19, 56, kScoreColour, "Puntuaciones de EL RETO");
    screen.box(kScoresLeft, kChartTop, kScoresRight, kChartBottom, kFrameColour,
               platform::BoxStyle::Outline);
    const std::vector<std::int64_t>& scores = summary.challengeScores;
    if (scores.empty()) {
        printAt(screen, 22, 58, kTextColour, "Ninguna todavía"_cp437);
        return;
    }
    const std::size_t shown = std::min(scores.size(), kScoresShown);
    const auto first = scores.end() - static_cast<std::ptrdiff_t>(shown);
    // The maximum is that of the bars shown, so an older, higher score affects neither the scale
    // nor the label. The floor of 1 avoids dividing by zero when all of them are 0.
    const double top =
        std::max<double>(1, static_cast<double>(*std::max_element(first, scores.end())));
    printAt(screen, 20, 56, kTextColour,
            "mejor " + whole(top) + ", " + std::string(kLastScore) +
                whole(static_cast<double>(scores.back())));
    int x = kScoresLeft + 4;
    for (auto score = first; score != scores.end(); ++score) {
        // Both ends are included, so a score of 0 still leaves a bar one pixel high on the base
        // line.
        box(screen, x, chartY(static_cast<double>(*score), top), x + kBarPitch - 3,
            kChartBottom - 2, kScoreColour);
        x += kBarPitch;
    }
}

void drawFigures(const ProgressSummary& summary, ScreenDevice& screen) {
    std::string averages;
    // Either average may be absent. The earlier ten are mentioned only beside the last ten, and
    // without those the counts are shown instead.
    if (summary.lastTenAverage) {
        averages = std::string(kLastTen) + whole(*summary.lastTenAverage) + " correctas por minuto";
        if (summary.tenBeforeAverage) {
            averages += " (las 10 anteriores: " + whole(*summary.tenBeforeAverage) + ")";
        }
    } else {
        // The course's lines are counted apart, as they are kept out of the averages.
        averages = "Frases escritas: " + std::to_string(summary.phrases) +
                   (summary.courseLines > 0
                        ? std::string(kCourseLines) + std::to_string(summary.courseLines)
                        : std::string()) +
                   " (la media se ve desde 10)";
    }
    printAt(screen, 3, 3, kHighlightColour, averages);
    printAt(screen, 4, 3, kTextColour,
            "Mejor frase: " + whole(summary.bestCorrectPerMinute) + " correctas por minuto");
    std::string practice = std::string(kDaysPractised) + std::to_string(summary.daysPractised) +
                           "   Tiempo escribiendo: " + typingTime(summary.typingHundredths);
    // When only the newest part of the file was read, the days and the time cover just those
    // phrases, and the line says so.
    if (!summary.wholeHistory) {
        practice +=
            " (de las " + std::string(kOfTheLast) + std::to_string(summary.phrases) + " frases)";
    }
    printAt(screen, 5, 3, kTextColour, practice);
    std::string keys;
    for (const std::string& name : summary.keysToPractise) {
        keys += (keys.empty() ? "" : ", ") + name;
    }
    printAt(screen, 6, 3, kHighlightColour,
            "Teclas para practicar: " + (keys.empty() ? std::string("ninguna por ahora") : keys));
}

}  // namespace

int keyFaceColour(const KeyFigures& figures) {
    // Too few attempts say little about a key, so it keeps the plain face whatever its misses.
    if (figures.attempts < kEnoughAttempts) {
        return kKeyFaceColour;
    }
    const double share = static_cast<double>(figures.misses) / figures.attempts;
    for (const Band& band : kMissBands) {
        // Given enough attempts, 2 misses in 40 are a share of 0.05, which is not below 0.03 but
        // is below 0.08, so the key gets colour 14.
        if (share < band.belowShare) {
            return band.colour;
        }
    }
    return kMissBands[std::size(kMissBands) - 1].colour;
}

void drawProgressScreen(const ProgressSummary& summary, ScreenDevice& screen) {
    screen.setMode(platform::ScreenMode::Mode12);
    // A fresh state supplies the colours for the keyboard picture, so those of the game in
    // progress are neither needed nor touched.
    game::GameState keyboardColours;
    keyboard::drawKeyboardPicture(keyboardColours, screen);
    printAt(screen, 1, 35, kTitleColour, "TU PROGRESO");
    if (summary.phrases == 0 && summary.courseLines == 0) {
        printAt(screen, 3, 3, kTextColour,
                "Aún no hay ninguna frase en tu historia: escribe alguna y vuelve aquí."_cp437);
    } else {
        drawFigures(summary, screen);
        paintKeyFaces(summary, screen);
        drawLegend(screen);
        drawSpeedChart(summary, screen);
        drawScoresChart(summary, screen);
    }
    printAt(screen, 30, 26, kFrameColour, "Pulsa una tecla para volver");
}

// The figures are worked out from the file at every opening, so that the screen shows what the
// file holds, records of other games included.
ShownProgress drawProgressOfHistory(const HistoryFile& file, ScreenDevice& screen) {
    ShownProgress shown;
    // The records are kept beside the summary worked out from them, so the caller receives the
    // very data that is on the screen.
    shown.newest = file.readNewest();
    shown.summary = summarizeHistory(shown.newest.records, shown.newest.wholeFile, gamePhrases());
    drawProgressScreen(shown.summary, screen);
    return shown;
}

}  // namespace progress

/*
 * Adds the course to the progress screen and runs what its keys open: a lesson, a practice, the
 * pinning of keys, the learner's own text. drawOver reads the progress from the file and settles
 * which lesson is shown; keyPressed works with both, so a drawing must come first, and again after
 * a change of layout sets shown_ to 0. Lesson, practice and own text share one path: build a
 * Round, pass it to runRound, then show its figures. Text is held in code page 437 for the screen
 * and converted to UTF-8 for the voice.
 */
#include "course/course_hub.h"

#include "course/course_screen.h"
#include "course/finger_guide.h"
#include "course/lesson_plan.h"
#include "course/lessons.h"
#include "course/own_texts.h"
#include "course/rounds.h"
#include "course/spoken.h"
#include "course/weak_spots.h"
#include "keyboard/character_names.h"
#include "platform/cp437_text.h"
#include "platform/key_buffer.h"
#include "platform/utf8.h"

namespace course {

using platform::operator""_cp437;
using platform::SpeechKind;
using Answer = progress::ProgressHub::Answer;

namespace {

constexpr int kLayoutColumn = 58;
constexpr int kHubColour = 11;
// The lesson whose keys a learner who plays the game already is taken to know: every letter.
constexpr int kEveryLetterLesson = 13;
// The same limit as in course_file.cpp, whose parser ignores a longer list whole. Change both
// together, and the 12 written in the text of pinKeys.
constexpr std::size_t kMostPinned = 12;
constexpr int kOwnTextRoundLines = 4;

// The texts with accents, as the screen's code page has them, named here rather than written
// inside the longer expressions that join them: clang 14 fails on the literal there.
constexpr std::string_view kLesson = "Lección "_cp437;
constexpr std::string_view kOfSpain = "de España"_cp437;
constexpr std::string_view kOfLatinAmerica = "de Latinoamérica"_cp437;
constexpr std::string_view kCapitalsRule =
    "Con una mano se pulsa la tecla de mayúsculas y con la otra, la letra:"_cp437;
constexpr std::string_view kPassedNext = "¡Lección superada! Ya tienes abierta la lección "_cp437;
constexpr std::string_view kPassedLast = "¡Lección superada! Has terminado el curso."_cp437;
constexpr std::string_view kNotYet = "Aún no: hacen falta "_cp437;
constexpr std::string_view kRepeatIt = "Repítela cuando quieras, con Intro en TU PROGRESO."_cp437;
constexpr std::string_view kPractice = "Práctica: "_cp437;
constexpr std::string_view kPinTitle = "Fijar las teclas de la práctica"_cp437;
constexpr std::string_view kPinErase =
    "Retroceso borra la última; Intro sin ninguna deja de fijarlas."_cp437;
constexpr std::string_view kNoOwnText = "No hay ningún texto propio todavía."_cp437;
constexpr std::string_view kOwnTextWhere =
    "Pon tus líneas en un fichero textos.txt (UTF-8) en la carpeta de"_cp437;
constexpr std::string_view kOwnTextEmpty =
    "El texto propio no tiene ninguna línea que escribir."_cp437;
constexpr std::string_view kLeftOut =
    "Se han quitado los caracteres que tu teclado no tiene: "_cp437;

const std::string kLeft = platform::extendedKey(platform::scan::kLeft);
const std::string kRight = platform::extendedKey(platform::scan::kRight);

constexpr std::string_view kKeysLine =
    "Intro: lección  P: practicar  F: fijar  T: textos  D: teclado  Otra: volver"_cp437;

// The name is code page 437 text, so callers convert it before they hand it to the voice.
std::string lessonName(int number) {
    return std::string(kLesson) + std::to_string(number) + ": " + std::string(lesson(number).title);
}

std::string lessonExercise(int number) {
    return std::string(progress::kLessonExercisePrefix) + std::to_string(number);
}

// The keys, as a list that reads: "f, ñ, espacio".
std::string keyList(std::string_view keys) {
    std::string list;
    for (char key : keys) {
        // The space is spelt out, as it could not be seen in a list.
        list += (list.empty() ? "" : ", ") +
                (key == ' ' ? std::string("espacio") : std::string(1, key));
    }
    return list;
}

bool isLetterKey(const std::string& key, char small) {
    // A capital's code is 32 below its small letter's: 'p' is 112 and 'P' is 80. The size is
    // tested first, so front() is never asked of an empty key.
    return key.size() == 1 && (key.front() == small || key.front() == small - 32);
}

}  // namespace

CourseHub::CourseHub(CourseParts parts) : parts_(std::move(parts)) {}

// The context wired in carries a fixed layout; this copy carries the one chosen now. Whatever
// depends on the layout must take its context from here, not from parts_.context.
CourseContext CourseHub::context() const {
    CourseContext context = parts_.context;
    context.layout = parts_.layout.layout();
    return context;
}

// The furthest lesson open: the one after the last passed, held to the end of the course. With
// none passed it is 1; with all passed it stays at the last. Lessons 1 to reached() can be shown.
int CourseHub::reached() const {
    return std::min(progress_.passed(parts_.layout.layout()) + 1, lessonCount());
}

void CourseHub::drawLessonLine(platform::ScreenDevice& screen) {
    std::string line = lessonName(shown_);
    // With 5 passed, reached() is 6, so lessons 1 to 5 are marked as review. The last lesson is
    // never below reached(), so a finished course needs the second test.
    if (shown_ < reached()) {
        line += " (repaso)";
    } else if (progress_.passed(parts_.layout.layout()) >= lessonCount()) {
        line += " (curso terminado)";
    }
    // The arrows are offered only when there is another lesson to move to.
    if (reached() > 1) {
        line += "  \x1B \x1A";
    }
    printRow(screen, kTitleRow, kHubColour, line);
}

void CourseHub::drawOver(const progress::ShownProgress&, platform::ScreenDevice& screen) {
    // Read anew at each drawing, since another game may have written the file meanwhile.
    progress_ = parts_.file.read();
    // 0 means that no lesson is settled yet, as after a change of layout. A lesson past reached()
    // can be left over when the file now gives a lower figure.
    if (shown_ == 0 || shown_ > reached()) {
        shown_ = reached();
    }
    const Layout layout = parts_.layout.layout();
    if (layout == Layout::LatinAmerica) {
        showLatinAmericanLegends(screen);
    }
    printAt(screen, 1, kLayoutColumn, kTextColour, "Teclado: " + std::string(layoutName(layout)));
    drawLessonLine(screen);
    std::string keys(kKeysLine);
    // An offered layout takes the place of the line of keys; the keys themselves go on working.
    if (const std::optional<Layout> offer = parts_.layout.offer()) {
        keys = "Tu sistema usa el teclado " +
               std::string(*offer == Layout::Spain ? kOfSpain : kOfLatinAmerica) +
               ": pulsa D para elegirlo";
    }
    printRow(screen, kLeaveRow, kHubColour, keys);
    context().say(platform::utf8OfCp437(lessonName(shown_)) + ". " + platform::utf8OfCp437(keys),
                  SpeechKind::Queued);
}

// Acts on one key pressed at the hub. The tests run from the voice's keys down to the final Close,
// so a new key must be tested before that last return.
Answer CourseHub::keyPressed(const std::string& key, const progress::ShownProgress& shown) {
    // Tested first: a voice key that reached the end of this method would close the screen.
    if (parts_.context.voiceKey(key)) {
        return Answer::Ignore;
    }
    if (key == "\r") {
        return runLesson(shown_, shown);
    }
    if (key == kLeft || key == kRight) {
        // Held to the open lessons: Left at lesson 1 and Right at reached() leave the lesson as it
        // is.
        shown_ = std::clamp(shown_ + (key == kRight ? 1 : -1), 1, reached());
        drawLessonLine(parts_.context.platform.screen);
        context().say(platform::utf8OfCp437(lessonName(shown_)), SpeechKind::Interrupting);
        return Answer::Ignore;
    }
    if (isLetterKey(key, 'p')) {
        return runPractice(shown);
    }
    if (isLetterKey(key, 'f')) {
        return pinKeys();
    }
    if (isLetterKey(key, 't')) {
        return runOwnText();
    }
    if (isLetterKey(key, 'd')) {
        const Layout other =
            parts_.layout.layout() == Layout::Spain ? Layout::LatinAmerica : Layout::Spain;
        parts_.layout.choose(other);
        // Each layout has its own count of lessons passed, so the next drawing settles the lesson
        // again.
        shown_ = 0;
        return Answer::Redraw;
    }
    return Answer::Close;
}

// Shows the lesson's keys and its mark, waits for a key, runs the round and judges it. Leaving at
// the first screen or during the round returns Close before anything is judged or saved.
Answer CourseHub::runLesson(int number, const progress::ShownProgress& shown) {
    const CourseContext course = context();
    platform::ScreenDevice& screen = course.platform.screen;
    const Lesson& taught = lesson(number);

    screen.setMode(platform::ScreenMode::Mode12);
    drawCourseKeyboard(course.layout, screen);
    printRow(screen, kTitleRow, kTitleColour, lessonName(number));
    std::string spoken = platform::utf8OfCp437(lessonName(number)) + ".";
    int row = kFingerRow + 1;
    const auto addLine = [&](const std::string& line) {
        printRow(screen, row++, kHighlightColour, line);
        spoken += " " + platform::utf8OfCp437(line) + ".";
    };
    // The capitals' lesson names the rule rather than its 27 keys.
    if (taught.newKeys.find('A') != std::string_view::npos) {
        addLine(std::string(kCapitalsRule));
        // F and J serve as examples, one for each hand.
        addLine(fingerLine(course.layout, 'F'));
        addLine(fingerLine(course.layout, 'J'));
    } else {
        printRow(screen, 4, kTextColour, "Teclas nuevas, con el dedo de cada una:");
        spoken += " Teclas nuevas:";
        for (char key : taught.newKeys) {
            // A key that the layout cannot type lights nothing, but still gets its line.
            if (const std::optional<Typing> typing = typingOf(course.layout, key)) {
                lightKeys(*typing, screen);
            }
            printRow(screen, row, kHighlightColour, fingerLine(course.layout, key));
            spoken += " " + spokenHowToType(course.layout, key) + ".";
            ++row;
        }
    }
    const PassMark mark = passMarkOf(number);
    const std::string markLine = "Para pasarla: " + std::to_string(mark.correctPerMinute) +
                                 " correctas por minuto y un " +
                                 std::to_string(mark.effectiveness) + "% de efectividad";
    printRow(screen, 28, kTextColour, markLine);
    const std::string_view start = "Pulsa una tecla para empezar; Esc o F2: salir del curso";
    printRow(screen, kLeaveRow, kLeaveColour, start);
    // `start` is plain ASCII, the same in code page 437 and UTF-8, so it goes to the voice
    // unconverted.
    course.say(spoken + " " + platform::utf8OfCp437(markLine) + ". " + std::string(start),
               SpeechKind::NewPicture);
    if (leavesCourse(course.nextKey())) {
        return Answer::Close;
    }

    const std::vector<Target> weak =
        number > 1
            ? weakSpots(shown.newest.records, progress::gamePhrases(), keysThrough(number), 2, 1)
            : std::vector<Target>{};
    const Round round{lessonExercise(number), lessonName(number),
                      makeLines(lessonRequest(number, weak),
                                roundSeed(number, shown.summary.courseLines), kLessonLines)};
    const RoundFigures figures = runRound(course, round, {parts_.history, parts_.calendar});
    if (figures.left) {
        return Answer::Close;
    }
    // Both figures must reach the mark, and a figure equal to it is enough.
    const bool passed = figures.correctPerMinute >= mark.correctPerMinute &&
                        figures.effectiveness >= mark.effectiveness;
    std::vector<std::string> verdict;
    if (passed) {
        // Passing a lesson again in review writes nothing: with 5 passed, passing lesson 2 leaves
        // the figure at 5.
        if (number > progress_.passed(course.layout)) {
            // passed() returns a reference here, so this sets the figure of the layout in use and
            // leaves the other's alone.
            progress_.passed(course.layout) = number;
            parts_.file.write(progress_);
        }
        verdict.push_back(number < lessonCount()
                              ? std::string(kPassedNext) + std::to_string(number + 1) + "."
                              : std::string(kPassedLast));
        // Must follow the raising of the figure, which reached() reads. After a review it goes to
        // the furthest open lesson, not to the one after the lesson repeated.
        shown_ = reached();
    } else {
        verdict.push_back(std::string(kNotYet) + std::to_string(mark.correctPerMinute) +
                          " correctas por minuto y un " + std::to_string(mark.effectiveness) +
                          "% de efectividad.");
        verdict.push_back(std::string(kRepeatIt));
    }
    return showRoundFigures(course, lessonName(number), figures, verdict) ? Answer::Redraw
                                                                          : Answer::Close;
}

// Chooses the keys to practise, then how many lessons' keys the words may use, and runs a round on
// them. There is no mark to reach, so the figures are shown without a verdict.
Answer CourseHub::runPractice(const progress::ShownProgress& shown) {
    const progress::ProgressSummary& summary = shown.summary;
    const CourseContext course = context();
    // Pinned keys come before those that the summary suggests.
    std::string keys = !progress_.pinned.empty() ? progress_.pinned : summary.practiseCharacters;
    // One pinned list serves both layouts, so it may hold keys that the layout in use cannot type.
    std::erase_if(keys, [&](char key) { return !typingOf(course.layout, key); });
    // With nothing to practise yet, the practice is of the lesson shown's own keys, among those
    // learned.
    const bool ownKeys = keys.empty();
    if (ownKeys) {
        keys = std::string(lesson(shown_).newKeys);
        // The space is no key to practise by itself; pinKeys refuses it too.
        std::erase(keys, ' ');
    }
    // A learner who plays the game without the lessons knows the letters; keys to practise that
    // no word of the lessons passed holds are practised among the keys of the first lesson that
    // gives them all.
    int known = summary.phrases > 0 ? std::max(reached(), kEveryLetterLesson) : reached();
    // Widens by one lesson at a time and stops at the first that gives every key. If none does,
    // `known` stays as it was. The lesson's own keys need no widening.
    for (int wider = known; !ownKeys && wider <= lessonCount(); ++wider) {
        if (LineMaker(practiceRequest(wider, keys, {})).givesAllRequired()) {
            known = wider;
            break;
        }
    }
    const LineRequest request = practiceRequest(
        known, keys,
        weakSpots(shown.newest.records, progress::gamePhrases(), keysThrough(known) + keys, 0, 2));
    const std::string title = std::string(kPractice) + keyList(keys);
    const Round round{std::string(progress::kPracticeExercise), title,
                      makeLines(request, roundSeed(0, shown.summary.courseLines), kLessonLines)};
    // Tested before the round runs, so that runRound is not given a round without lines.
    if (round.lines.empty()) {
        return showNotice({"No hay palabras para practicar esas teclas con las que ya conoces."});
    }
    const RoundFigures figures = runRound(course, round, {parts_.history, parts_.calendar});
    if (figures.left) {
        return Answer::Close;
    }
    return showRoundFigures(course, title, figures, {}) ? Answer::Redraw : Answer::Close;
}

// Edits a copy of the pinned keys: Enter stores it, while Esc or F2 drops the changes.
Answer CourseHub::pinKeys() {
    const CourseContext course = context();
    platform::ScreenDevice& screen = course.platform.screen;
    screen.setMode(platform::ScreenMode::Mode12);
    printRow(screen, kTitleRow, kTitleColour, kPinTitle);
    const std::string_view lines[] = {
        "Escribe las teclas que quieres practicar, hasta 12, y pulsa Intro.",
        kPinErase,
    };
    // Written out again in UTF-8 for the voice, since kPinTitle is in code page 437.
    std::string spoken = "Fijar las teclas de la práctica.";
    int row = 4;
    for (std::string_view line : lines) {
        printRow(screen, row++, kTextColour, line);
        spoken += " " + platform::utf8OfCp437(std::string(line));
    }
    printRow(screen, kLeaveRow, kLeaveColour, kLeaveText);
    course.say(spoken, SpeechKind::NewPicture);
    std::string pinned = progress_.pinned;
    for (;;) {
        printRow(screen, 7, kHighlightColour, "Teclas: " + keyList(pinned));
        const std::string key = course.nextKey();
        if (leavesCourse(key)) {
            return Answer::Close;
        }
        if (key == "\r") {
            break;
        }
        if (key == "\b") {
            // Backspace on an empty list does nothing.
            if (!pinned.empty()) {
                course.say(
                    "Borrada " + keyboard::characterName(static_cast<unsigned char>(pinned.back())),
                    SpeechKind::Interrupting);
                pinned.pop_back();
            }
            continue;
        }
        // A key joins the list only if it is a single byte, not a space, typable on this layout,
        // not there yet, and the list holds fewer than 12. Any other is passed over in silence.
        if (key.size() == 1 && key != " " && typingOf(course.layout, key.front()) &&
            pinned.find(key.front()) == std::string::npos && pinned.size() < kMostPinned) {
            pinned += key;
            course.say(keyboard::characterName(static_cast<unsigned char>(key.front())),
                       SpeechKind::Interrupting);
        }
    }
    progress_.pinned = pinned;
    // The file keeps its higher lesson figures, but the pinned list is replaced, so an empty one
    // unpins them all.
    parts_.file.write(progress_);
    course.say(pinned.empty() ? "Ninguna tecla fijada" : "Teclas fijadas",
               SpeechKind::Interrupting);
    return Answer::Redraw;
}

// Types the learner's own text a few lines at a time, going on from where the last round stopped.
// Each way the text can fail has its own notice and returns before any round.
Answer CourseHub::runOwnText() {
    const CourseContext course = context();
    const platform::FileStore::ReadResult read =
        parts_.ownTexts ? parts_.ownTexts() : platform::FileStore::ReadResult{};
    // An empty source cannot be called, so it counts as no text, whatever status a default
    // ReadResult has.
    if (read.status == platform::FileStore::ReadStatus::NotFound || !parts_.ownTexts) {
        return showNotice({std::string(kNoOwnText), std::string(kOwnTextWhere),
                           "tus datos, o abre el curso con --textos FICHERO."});
    }
    if (read.status == platform::FileStore::ReadStatus::Failed) {
        return showNotice(
            {"No se puede leer el texto propio:", platform::cp437OfUtf8(read.error).value_or("")});
    }
    const OwnTexts texts = readOwnTexts(read.bytes, course.layout);
    if (texts.notText) {
        return showNotice({"El texto propio no es un texto en UTF-8."});
    }
    if (texts.lines.empty()) {
        return showNotice({std::string(kOwnTextEmpty)});
    }
    if (!texts.leftOut.empty()) {
        // Any key but Esc or F2 goes on from this notice to the round.
        const Answer answer = showNotice({std::string(kLeftOut) + leftOutOnScreen(texts)});
        if (answer == Answer::Close) {
            return answer;
        }
    }
    // Starts over after the last line, or when the text has become shorter than the place kept.
    if (ownTextLine_ >= texts.lines.size()) {
        ownTextLine_ = 0;
    }
    // The last value is the line where the round starts, counted from 1 while ownTextLine_ counts
    // from 0.
    Round round{std::string(progress::kOwnTextExercise),
                "Tu texto",
                {},
                static_cast<int>(ownTextLine_) + 1};
    for (int at = 0; at < kOwnTextRoundLines && ownTextLine_ + at < texts.lines.size(); ++at) {
        round.lines.push_back(texts.lines[ownTextLine_ + at]);
    }
    ownTextLine_ += round.lines.size();
    const RoundFigures figures = runRound(course, round, {parts_.history, parts_.calendar});
    if (figures.left) {
        return Answer::Close;
    }
    return showRoundFigures(course, round.title, figures, {}) ? Answer::Redraw : Answer::Close;
}

// Shows lines that must be in code page 437, as they are converted for the voice, and waits for a
// key. Esc or F2 gives Close and any other key Redraw, which runOwnText also takes as leave to go
// on.
Answer CourseHub::showNotice(const std::vector<std::string>& lines) {
    const CourseContext course = context();
    platform::ScreenDevice& screen = course.platform.screen;
    screen.setMode(platform::ScreenMode::Mode12);
    std::string spoken;
    int row = 4;
    for (const std::string& line : lines) {
        printRow(screen, row++, kHighlightColour, line);
        spoken += platform::utf8OfCp437(line) + " ";
    }
    printRow(screen, kLeaveRow, kLeaveColour, kBackToProgressText);
    course.say(spoken + std::string(kBackToProgressText), SpeechKind::NewPicture);
    return leavesCourse(course.nextKey()) ? Answer::Close : Answer::Redraw;
}

}  // namespace course

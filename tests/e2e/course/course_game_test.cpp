// The course through the headless twin, as a learner plays it: lesson 1 from TU PROGRESO to its
// end over the finger guide, its records and curso.txt, a practice and pinned keys, the lessons
// opened and repeated, no time limit, the narration, Esc giving back the game's exact screen,
// Latinoamérica's keys, the learner's own text, and the hostile files that must not stop it.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "course/finger_guide.h"
#include "course/layout.h"
#include "course/lesson_plan.h"
#include "course/lessons.h"
#include "course/practice_lines.h"
#include "platform/utf8.h"
#include "progress/history_record.h"
#include "support/course_game.h"
#include "support/memory_file_store.h"

namespace {

using course::Layout;
using platform::headless::Shot;
using test_support::CourseGame;
using test_support::CourseGameSetting;
using test_support::MemoryFileStore;

// The script line that types code page 437 text, a key every tenth of a second.
std::string typing(const std::string& cp437) {
    // Lesson lines are code page 437 bytes and scripts are UTF-8, so the text is converted here.
    // The newline ends the command, which lets callers append the next script line directly.
    return "text " + platform::utf8OfCp437(cp437) + "\n";
}

// Rows are counted from 1, as on the screen, while shot.rows starts at 0: row 2 is rows[1]. A
// number outside the screen makes at() throw instead of reading past the end. The result stays in
// code page 437, one byte per character, which suits comparison with the lines from makeLines.
std::string row(const Shot& shot, int number) {
    std::string text = shot.rows.at(static_cast<std::size_t>(number - 1));
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased. The min further down then keeps the second erase within the empty string.
    text.erase(text.find_last_not_of(' ') + 1);
    // The course's lines stand from column 3, the line to type from column 1.
    text.erase(0, std::min<std::size_t>(text.find_first_not_of(' '), text.size()));
    return text;
}

// For comparison with the literals of this file, which are UTF-8. An accented letter is one byte
// in row() but two here, so positions in the two forms differ.
std::string utf8Row(const Shot& shot, int number) {
    return platform::utf8OfCp437(row(shot, number));
}

void expectSamePicture(const Shot& first, const Shot& second) {
    EXPECT_EQ(first.mode, second.mode) << first.file << " / " << second.file;
    EXPECT_EQ(first.rows, second.rows) << first.file << " / " << second.file;
    // EXPECT_TRUE instead of EXPECT_EQ: a mismatch then prints the two file names and not every
    // pixel of both screens.
    EXPECT_TRUE(first.pixels == second.pixels) << first.file << " / " << second.file;
}

// The colour of a key's face, at a corner that no legend reaches.
int faceColour(const Shot& shot, const course::PhysicalKey& key) {
    // The first rectangle is enough even for a key drawn as several. The point lies one pixel in
    // from its left and top edges: a face at left 100, top 200 is read at (101, 201).
    const course::FaceRect face = course::faceRectsOf(key).front();
    return shot.pixel(face.left + 1, face.top + 1);
}

// The character must be one that the layout can type, since the result of typingOf is dereferenced
// unchecked. back() picks the last press: for a letter typed as an accent and then a vowel that is
// the vowel's key, which is why the Latin American test takes front() to reach the accent.
const course::PhysicalKey& keyOf(Layout layout, char character) {
    return *course::typingOf(layout, character)->presses.back().key;
}

// Reads back what the game wrote to the history. A missing file gives no records, and lines that
// parseHistoryLine turns down are skipped, so the sizes the tests check count records, not lines.
std::vector<progress::HistoryRecord> records(const MemoryFileStore& store) {
    std::vector<progress::HistoryRecord> read;
    const auto file = store.files.find("progreso.csv");
    if (file == store.files.end()) {
        return read;
    }
    std::istringstream lines(file->second);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at "\n" only, so a file with "\r\n" endings would leave the "\r" on the
        // last field.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (auto record = progress::parseHistoryLine(line)) {
            read.push_back(*record);
        }
    }
    return read;
}

// Takes two shots, so in every test that starts with it index 0 is the title, index 1 is TU
// PROGRESO, and the test's own shots begin at index 2. Both also count in the number given to
// run().
const std::string kToHub = "wait 0.5\nshot title.png\nkey f2\nwait 0.3\nshot hub.png\n";

TEST(CourseGame, LessonOneIsTypedToItsEndOverTheFingerGuideAndKept) {
    // The lines are generated, not fixed, so the test makes them with the request and seed that
    // the game is expected to use for the first round of lesson 1. If the two drift apart, the
    // typed keys no longer fit the screen and the checks on row 2 fail first.
    const std::vector<std::string> lines =
        course::makeLines(course::lessonRequest(1, {}), course::roundSeed(1, 0), 4);
    ASSERT_EQ(lines.size(), 4u);
    std::string script = kToHub + "key enter\nwait 0.3\nshot intro.png\nkey space\nwait 0.3\n";
    // Each line is shot before it is typed, so the picture shows its first key lit. No key is
    // pressed between lines: the last character of one brings up the next, and that of the fourth
    // brings up the figures.
    for (std::size_t at = 0; at < lines.size(); ++at) {
        script +=
            "shot line" + std::to_string(at + 1) + ".png\n" + typing(lines[at]) + "wait 0.3\n";
    }
    script +=
        "shot figures.png\nkey space\nwait 0.3\nshot hub-after.png\nkey esc\nwait 0.3\n"
        "shot back.png\n";
    // The test owns the store and reads it after run(), so the checks on records and curso.txt see
    // exactly what the game left there.
    MemoryFileStore store;
    CourseGameSetting speaking;
    speaking.voiceOn = true;
    CourseGame game(script, store, speaking);
    game.run(10);
    const std::vector<Shot>& shots = game.shots();
    // The indexes used below: 0 title, 1 TU PROGRESO, 2 intro, 3 to 6 the four lines, 7 figures, 8
    // TU PROGRESO again, 9 the title after Esc.
    ASSERT_EQ(shots.size(), 10u);

    EXPECT_EQ(utf8Row(shots[1], 2), "Lección 1: La fila central");
    EXPECT_NE(utf8Row(shots[1], 30).find("Intro: lección"), std::string::npos);
    // The intro names each new key with its finger, and lights them.
    EXPECT_EQ(utf8Row(shots[2], 19), "a: meñique izquierdo");
    EXPECT_EQ(utf8Row(shots[2], 22), "f: índice izquierdo");
    // Colour 15 marks a lit key. The g belongs to the same finger as the f but is not lit, so it
    // must keep the plain colour of the left index's zone; together the two checks tell a lit key
    // from a lit zone.
    EXPECT_EQ(faceColour(shots[2], keyOf(Layout::Spain, 'f')), 15);
    EXPECT_EQ(faceColour(shots[2], keyOf(Layout::Spain, 'g')),
              course::zoneColour(course::Finger::LeftIndex));

    // The first line: as the exercises show a phrase, its next key lit and its finger named.
    const Shot& first = shots[3];
    EXPECT_EQ(row(first, 2), lines[0]);
    EXPECT_EQ(utf8Row(first, 4), "Lección 1: La fila central - línea 1 de 4");
    EXPECT_EQ(row(first, 18), course::fingerLine(Layout::Spain, lines[0][0]));
    EXPECT_EQ(faceColour(first, keyOf(Layout::Spain, lines[0][0])), 15);
    EXPECT_EQ(faceColour(first, keyOf(Layout::Spain, 'g')),
              course::zoneColour(course::Finger::LeftIndex));
    EXPECT_EQ(row(shots[4], 2), lines[1]);

    // Passed: the figures say so, TU PROGRESO offers lesson 2, and the game's screen comes back.
    EXPECT_NE(utf8Row(shots[7], 2).find("Lección 1"), std::string::npos);
    // All rows are searched, so the message may move on the figures screen without breaking the
    // test.
    bool passed = false;
    for (const std::string& text : shots[7].rows) {
        passed =
            passed || platform::utf8OfCp437(text).find("¡Lección superada!") != std::string::npos;
    }
    EXPECT_TRUE(passed);
    EXPECT_TRUE(utf8Row(shots[8], 2).starts_with("Lección 2: La e y la i")) << utf8Row(shots[8], 2);
    expectSamePicture(shots[0], shots[9]);

    // Each line a record of its own, and the lesson kept as passed.
    const std::vector<progress::HistoryRecord> kept = records(store);
    ASSERT_EQ(kept.size(), 4u);
    for (std::size_t at = 0; at < kept.size(); ++at) {
        EXPECT_EQ(kept[at].exercise, "LECCIÓN 1");
        EXPECT_EQ(kept[at].phrase, static_cast<int>(at) + 1);
        EXPECT_EQ(kept[at].text, lines[at]);
        // One byte is one character in code page 437, so the line's size is the number of correct
        // characters. With no wrong key the keystrokes equal it and the record lists nothing as
        // expected.
        EXPECT_EQ(kept[at].correct, static_cast<int>(lines[at].size()));
        EXPECT_EQ(kept[at].keystrokes, kept[at].correct);
        EXPECT_TRUE(kept[at].expected.empty());
    }
    // The number is the last lesson passed on each layout: 1 here makes lesson 2 the next one,
    // just as the "España 3" of a later test opens lesson 4.
    EXPECT_EQ(store.files["curso.txt"], "España 1\nLatinoamérica 0\n");

    // The narration: the keys and their fingers, each line before it is typed, and the result.
    const std::vector<std::string> spoken = game.spoken();
    // Looks for a part of a spoken text, so a check need not repeat the whole announcement.
    const auto said = [&](const std::string& text) {
        for (const std::string& line : spoken) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(said("Teclas nuevas: a: meñique izquierdo."));
    EXPECT_TRUE(said("speak! Lección 1: La fila central, línea 1 de 4. " +
                     platform::utf8OfCp437(lines[0])));
    EXPECT_TRUE(said("speak! Lección 1: La fila central, línea 4 de 4. " +
                     platform::utf8OfCp437(lines[3])));
    EXPECT_TRUE(said("¡Lección superada!"));
}

// Whether any row of the shot holds the UTF-8 text.
bool shows(const Shot& shot, const std::string& text) {
    // The rows are converted and searched one by one, so a text that runs over from one row to the
    // next is not found.
    for (const std::string& line : shot.rows) {
        if (platform::utf8OfCp437(line).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Each character typed, then a wait: a slow beginner's pace.
std::string slowTyping(const std::string& cp437, double seconds) {
    // Each byte is converted alone, which works because a code page 437 character is a single
    // byte; in UTF-8 it may become several. For "as" and 4 seconds the result is "text a", "wait
    // 4.000000", "text s", "wait 4.000000", each on its own line.
    std::string script;
    for (char character : cp437) {
        script += "text " + platform::utf8OfCp437(std::string(1, character)) + "\nwait " +
                  std::to_string(seconds) + "\n";
    }
    return script;
}

TEST(CourseGame, ASlowBeginnerIsNeverCutOffAndALessonNotPassedStaysOpen) {
    const std::vector<std::string> lines =
        course::makeLines(course::lessonRequest(1, {}), course::roundSeed(1, 0), 4);
    // The intro is passed without a shot here, so the figures are shot 2 and TU PROGRESO
    // afterwards is shot 3.
    std::string script = kToHub + "key enter\nwait 0.3\nkey space\nwait 0.3\n";
    // Four seconds a key, far past the exercises' 99 seconds a line: 15 keys a minute.
    for (const std::string& line : lines) {
        script += slowTyping(line, 4);
    }
    script += "wait 0.3\nshot figures.png\nkey space\nwait 0.3\nshot hub-after.png\n";
    MemoryFileStore store;
    CourseGame game(script, store);
    game.run(4);
    ASSERT_EQ(game.shots().size(), 4u);
    // Every key was right, so speed alone fails the lesson: one key every 4 seconds is 15 a
    // minute, below the 20 asked for.
    EXPECT_TRUE(shows(game.shots()[2], "Aún no: hacen falta 20 correctas por minuto"));
    EXPECT_TRUE(utf8Row(game.shots()[3], 2).starts_with("Lección 1: La fila central"));
    // The lines are kept in the history although the lesson was not passed; only curso.txt depends
    // on passing.
    EXPECT_EQ(records(store).size(), 4u);
    // count() looks without inserting. Reading files["curso.txt"] would create an empty entry and
    // hide whether the game had written the file.
    EXPECT_EQ(store.files.count("curso.txt"), 0u);
}

TEST(CourseGame, AWrongKeyShowsTheRightOneAndItsFingerAndEscGivesTheGameBack) {
    const std::vector<std::string> lines =
        course::makeLines(course::lessonRequest(1, {}), course::roundSeed(1, 0), 4);
    // A key of the layout that the line does not want next: counted and answered.
    const char wanted = lines[0][0];
    // The wrong key is j, or k when the line begins with j, so it differs from the wanted one
    // whatever line the generator gives.
    const char wrong = wanted == 'j' ? 'k' : 'j';
    // F9 goes from the menu to the lesson's intro without passing through TU PROGRESO, and the
    // space leaves the intro. F5 and Enter come before the wrong letter, so if either counted as
    // typing, the key lit and the finger named in the checks below would change.
    const std::string script =
        "wait 0.5\nkey down\nwait 1.5\nshot menu.png\nkey f9\n"
        "wait 0.3\nkey space\nwait 0.3\nkey f5\nkey enter\ntext " +
        std::string(1, wrong) +
        "\nwait 0.3\nshot wrong.png\nkey esc\n"
        "wait 0.3\nshot back.png\n";
    MemoryFileStore store;
    CourseGameSetting speaking;
    speaking.voiceOn = true;
    CourseGame game(script, store, speaking);
    game.run(3);
    ASSERT_EQ(game.shots().size(), 3u);
    const Shot& shot = game.shots()[1];
    // The answer names the finger of the key that was wanted, not of the one pressed.
    EXPECT_EQ(row(shot, 20), "Era " + course::fingerLine(Layout::Spain, wanted));
    // The function key and Enter typed nothing: the arrow has not moved and the key is still lit.
    EXPECT_EQ(faceColour(shot, keyOf(Layout::Spain, wanted)), 15);
    EXPECT_NE(game.log().find("mba64"), std::string::npos);
    bool told = false;
    for (const std::string& line : game.spoken()) {
        told = told || line.starts_with("speak! Era ");
    }
    EXPECT_TRUE(told);
    // Esc in the middle of a line: nothing of it kept, the menu back as F9 left it.
    EXPECT_TRUE(records(store).empty());
    expectSamePicture(game.shots()[0], game.shots()[2]);
}

// F2, which the page's "Tu progreso" button gives a phone without keys, leaves a lesson as Esc
// does: no screen of the course needs a keyboard to be left.
TEST(CourseGame, F2LeavesALessonAsEscDoes) {
    MemoryFileStore store;
    // Enter leaves the intro here, where other tests use the space. The F2 at the end is pressed
    // in the middle of a lesson and must lead straight to the menu, not to TU PROGRESO, from which
    // the first F2 opened the course.
    CourseGame game(
        "wait 0.5\nkey space\nwait 1.5\nshot menu.png\nkey f2\nwait 0.3\nkey enter\n"
        "wait 0.3\nkey enter\nwait 0.3\nshot line.png\nkey f2\nwait 0.3\n"
        "shot back.png\n",
        store);
    game.run(3);
    ASSERT_EQ(game.shots().size(), 3u);
    EXPECT_EQ(utf8Row(game.shots()[1], 30), "Esc o F2: salir del curso");
    expectSamePicture(game.shots()[0], game.shots()[2]);
    EXPECT_TRUE(records(store).empty());
}

TEST(CourseGame, OpensTheLessonsPassedForRepeatingAndTheNextOne) {
    MemoryFileStore store;
    store.files["curso.txt"] = "España 3\n";
    // With lesson 3 passed, TU PROGRESO offers lesson 4. The left arrow steps back to lesson 3,
    // which is then marked as a repeat, and Esc at its intro returns to the title.
    CourseGame game(kToHub +
                        "key left\nwait 0.3\nshot chosen.png\nkey enter\nwait 0.3\n"
                        "shot intro.png\nkey esc\nwait 0.3\nshot back.png\n",
                    store);
    game.run(5);
    ASSERT_EQ(game.shots().size(), 5u);
    EXPECT_TRUE(utf8Row(game.shots()[1], 2).starts_with("Lección 4: La o y la n"));
    EXPECT_TRUE(utf8Row(game.shots()[2], 2).starts_with("Lección 3: La r y la u (repaso)"));
    EXPECT_EQ(utf8Row(game.shots()[3], 2), "Lección 3: La r y la u");
    EXPECT_EQ(utf8Row(game.shots()[3], 19), "r: índice izquierdo");
    expectSamePicture(game.shots()[0], game.shots()[4]);
}

TEST(CourseGame, PinnedKeysAreKeptAndAPracticeOfThemIsTypedAndKept) {
    // The ñ has no word among the home row's keys alone: the practice takes the keys of the
    // first lesson that gives one.
    int among = 1;
    // "\xA4" is ñ in code page 437, and the escape ends there because k is not a hexadecimal
    // digit. The loop relies on some lesson having words for both keys; it has no other end.
    while (!course::LineMaker(course::practiceRequest(among, "\xA4k", {})).givesAllRequired()) {
        ++among;
    }
    // Makes sure the case is really met: were 1 enough, the test would no longer cover a practice
    // that has to borrow keys from later lessons.
    EXPECT_GT(among, 1);
    const std::vector<std::string> lines = course::makeLines(
        course::practiceRequest(among, "\xA4k", {}), course::roundSeed(0, 0), course::kLessonLines);
    ASSERT_EQ(lines.size(), 4u);
    // The x is typed only to be taken back by Backspace, and F1 must add nothing, so "ñkx" leaves
    // ñ and k pinned. Enter keeps them and P starts the practice.
    std::string script = kToHub +
                         "key f\nwait 0.3\ntext ñkx\nkey backspace\nkey f1\n"
                         "wait 0.3\nshot pin.png\nkey enter\nwait 0.3\nshot hub-after.png\n"
                         "key p\nwait 0.3\nshot practice.png\n";
    for (const std::string& line : lines) {
        script += typing(line) + "wait 0.3\n";
    }
    script += "shot figures.png\n";
    MemoryFileStore store;
    CourseGame game(script, store);
    game.run(6);
    ASSERT_EQ(game.shots().size(), 6u);
    EXPECT_EQ(utf8Row(game.shots()[2], 7), "Teclas: ñ, k");
    // Pinning alone writes the file, with both layouts still at 0. The pinned keys follow on a
    // line of their own, in UTF-8.
    EXPECT_EQ(store.files["curso.txt"], "España 0\nLatinoamérica 0\nfijadas ñk\n");
    const Shot& practice = game.shots()[4];
    EXPECT_EQ(utf8Row(practice, 4), "Práctica: ñ, k - línea 1 de 4");
    EXPECT_EQ(row(practice, 2), lines[0]);
    // A practice must give both pinned keys in every line, not merely somewhere in the round.
    for (const std::string& line : lines) {
        EXPECT_NE(line.find('\xA4'), std::string::npos) << platform::utf8OfCp437(line);
        EXPECT_NE(line.find('k'), std::string::npos) << platform::utf8OfCp437(line);
    }
    EXPECT_EQ(utf8Row(game.shots()[5], 2), "Práctica: ñ, k");
    const std::vector<progress::HistoryRecord> kept = records(store);
    ASSERT_EQ(kept.size(), 4u);
    for (const progress::HistoryRecord& record : kept) {
        EXPECT_EQ(record.exercise, "PRÁCTICA");
    }
    // A practice opens no lesson.
    EXPECT_EQ(store.files["curso.txt"], "España 0\nLatinoamérica 0\nfijadas ñk\n");
}

TEST(CourseGame, LatinAmericaTeachesTheAccentRightOfPAndTheGameShowsIt) {
    MemoryFileStore store;
    store.files["curso.txt"] = "Latinoamérica 12\n";
    // The layout in use is a setting of its own, apart from curso.txt, which only holds the
    // progress on each layout. Both are needed here: the choice selects Latinoamérica, and its 12
    // lessons passed make lesson 13 the next.
    CourseGameSetting latin;
    latin.layoutChoice = "Latinoamérica\n";
    CourseGame game(kToHub +
                        "key enter\nwait 0.3\nshot intro.png\nkey esc\nwait 0.3\n"
                        "key space\nwait 0.5\nkey enter\nwait 0.5\nshot exercise.png\n",
                    store, latin);
    game.run(4);
    ASSERT_EQ(game.shots().size(), 4u);
    EXPECT_TRUE(utf8Row(game.shots()[1], 1).ends_with("Teclado: Latinoamérica"));
    const Shot& intro = game.shots()[2];
    EXPECT_EQ(utf8Row(intro, 2), "Lección 13: Las tildes");
    // "\xA0" is á in code page 437, the first character that the lesson on accents introduces.
    EXPECT_EQ(row(intro, 19), course::fingerLine(Layout::LatinAmerica, '\xA0'));
    // The accent's key is the one right of P, and the intro lights it.
    const course::PhysicalKey& accent =
        *course::typingOf(Layout::LatinAmerica, '\xA0')->presses.front().key;
    const course::PhysicalKey& p = keyOf(Layout::LatinAmerica, 'p');
    EXPECT_EQ(accent.top, p.top);
    EXPECT_GT(accent.left, p.right);
    EXPECT_EQ(faceColour(intro, accent), 15);

    // The game's own keyboard, the same run with España: they differ only inside that key.
    MemoryFileStore spainStore;
    // The same keys with the default layout and an empty store. The two intros belong to different
    // lessons, so only the exercise shots, index 3, are compared.
    CourseGame spain(kToHub +
                         "key enter\nwait 0.3\nshot intro.png\nkey esc\nwait 0.3\n"
                         "key space\nwait 0.5\nkey enter\nwait 0.5\nshot exercise.png\n",
                     spainStore);
    spain.run(4);
    const Shot& mine = game.shots()[3];
    const Shot& theirs = spain.shots().at(3);
    int differing = 0;
    // The bounds are those of the first shot, so both must have the same size, as two runs of the
    // same exercise screen do.
    for (int y = 0; y < mine.height; ++y) {
        for (int x = 0; x < mine.width; ++x) {
            if (mine.pixel(x, y) != theirs.pixel(x, y)) {
                ++differing;
                // Allowed are the columns after the right edge of P up to one past the right edge
                // of the accent's key, within the height of P. With p.right at 200 and
                // accent.right at 220, that is x from 201 to 221.
                EXPECT_TRUE(x > p.right && x < accent.right + 2 && y >= p.top && y <= p.bottom)
                    << x << "," << y;
            }
        }
    }
    // Without this the test would also pass if the game ignored the layout and drew the same
    // keyboard twice.
    EXPECT_GT(differing, 0);
}

TEST(CourseGame, ALayoutChoiceItDoesNotKnowReadsAsSpainAndIsToldOnce) {
    MemoryFileStore store;
    CourseGameSetting unknown;
    unknown.layoutChoice = "klingon\n";
    CourseGame game(kToHub, store, unknown);
    game.run(2);
    ASSERT_EQ(game.shots().size(), 2u);
    EXPECT_TRUE(utf8Row(game.shots()[1], 1).ends_with("Teclado: España"));
    // The whole list is compared, so a second report of the same unknown layout would fail the
    // test. The name is told without the newline it was stored with.
    EXPECT_EQ(game.told(), (std::vector<std::string>{"layout klingon"}));
}

TEST(CourseGame, TheSystemsLayoutIsOfferedWhenNoneIsChosenAndDChoosesIt) {
    MemoryFileStore store;
    CourseGameSetting offered;
    // The system's layout is only a suggestion: the first shot shows the offer, and the choice is
    // stored once D is pressed, in the same form, newline included, that other tests pass in as
    // layoutChoice.
    offered.systemLayout = "latam";
    CourseGame game(kToHub + "key d\nwait 0.3\nshot chosen.png\n", store, offered);
    game.run(3);
    ASSERT_EQ(game.shots().size(), 3u);
    EXPECT_EQ(utf8Row(game.shots()[1], 30),
              "Tu sistema usa el teclado de Latinoamérica: pulsa D para elegirlo");
    EXPECT_TRUE(utf8Row(game.shots()[2], 1).ends_with("Teclado: Latinoamérica"));
    EXPECT_EQ(game.layoutChoice().load(), "Latinoamérica\n");
}

TEST(CourseGame, PractisesTheLearnersOwnTextLeavingOutWhatNoKeyTypes) {
    MemoryFileStore store;
    store.files["textos.txt"] = "Cuesta 5 € el café.\nSegunda línea.\n";
    // "\x82" is é in code page 437. Taking the € out of "5 € el" would leave two blanks in a row;
    // the line to type has one, so the keys typed here have one as well.
    CourseGame game(kToHub +
                        "key t\nwait 0.3\nshot notice.png\nkey space\nwait 0.3\n"
                        "shot line.png\n" +
                        typing("Cuesta 5 el caf\x82.") + "wait 0.3\nshot second.png\n",
                    store);
    game.run(5);
    ASSERT_EQ(game.shots().size(), 5u);
    EXPECT_EQ(utf8Row(game.shots()[2], 4),
              "Se han quitado los caracteres que tu teclado no tiene: U+20AC");
    EXPECT_EQ(utf8Row(game.shots()[3], 2), "Cuesta 5 el café.");
    EXPECT_EQ(utf8Row(game.shots()[4], 2), "Segunda línea.");
    const std::vector<progress::HistoryRecord> kept = records(store);
    // The second line is shown but never typed, so only the first leaves a record.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].exercise, "TEXTO PROPIO");
    EXPECT_EQ(kept[0].phrase, 1);
}

TEST(CourseGame, SaysWhenThereIsNoOwnTextOrNoLineInIt) {
    struct Case {
        const char* name;
        // No value means that no file exists, while an empty string means a file with nothing in
        // it. The game answers the two differently, so the cases must stay apart.
        std::optional<std::string> file;
        std::string said;
    };
    for (const Case& c : std::vector<Case>{
             {"none", std::nullopt, "No hay ningún texto propio todavía."},
             {"empty", std::string(), "El texto propio no tiene ninguna línea que escribir."},
             {"not text", std::string("\xFF\xFE\x01\x02"),
              "El texto propio no es un texto en UTF-8."},
         }) {
        SCOPED_TRACE(c.name);
        MemoryFileStore store;
        // This tests whether the optional holds a value, not whether the text is empty, so the
        // "empty" case does write its file.
        if (c.file) {
            store.files["textos.txt"] = *c.file;
        }
        // The space closes the notice and must lead back to TU PROGRESO, not out of the course.
        CourseGame game(kToHub +
                            "key t\nwait 0.3\nshot notice.png\nkey space\nwait 0.3\n"
                            "shot hub-again.png\n",
                        store);
        game.run(4);
        ASSERT_EQ(game.shots().size(), 4u);
        EXPECT_EQ(utf8Row(game.shots()[2], 4), c.said);
        EXPECT_TRUE(utf8Row(game.shots()[3], 2).starts_with("Lección 1"));
    }
}

TEST(CourseGame, AHostileHistoryStillOpensTheCourse) {
    MemoryFileStore store;
    std::string hostile = "\xFF\x00not,a,record\n";
    // Each piece opens a quote that it does not close and adds no line break, so the 20000 pieces
    // of 46 bytes run together into about 920,000 bytes on one line.
    for (int line = 0; line < 20000; ++line) {
        hostile += "2026-01-05T12:00:00+00:00,LECCIÓN 999,1,\"torn";
    }
    store.files["progreso.csv"] = hostile;
    // One word of 70000 characters, with no layout and no number to read. The course must then
    // open at lesson 1, as with an empty store.
    store.files["curso.txt"] = std::string(70000, 'x');
    CourseGame game(kToHub +
                        "key enter\nwait 0.3\nshot intro.png\nkey space\nwait 0.3\n"
                        "shot line.png\n",
                    store);
    game.run(4);
    ASSERT_EQ(game.shots().size(), 4u);
    EXPECT_EQ(utf8Row(game.shots()[2], 2), "Lección 1: La fila central");
    // Only that there is a line to type is checked, since its words are not what this test is
    // about.
    EXPECT_FALSE(row(game.shots()[3], 2).empty());
}

TEST(CourseGame, StartedForTheLessonsOpensTheNextOneBeforeTheTitle) {
    MemoryFileStore store;
    CourseGameSetting lessonsFirst;
    lessonsFirst.start = course::CourseStart::WithLessons;
    // Esc at the intro goes on to the title, which has not been shown before in this run.
    CourseGame game("wait 0.3\nshot intro.png\nkey esc\nwait 0.5\nshot title.png\n", store,
                    lessonsFirst);
    game.run(2);
    ASSERT_EQ(game.shots().size(), 2u);
    EXPECT_EQ(utf8Row(game.shots()[0], 2), "Lección 1: La fila central");
    MemoryFileStore plainStore;
    // A run without the course gives the title to compare with. It waits 0.8 seconds, the same as
    // the 0.3 and 0.5 of the other script together, so both pictures are taken equally long after
    // the start.
    CourseGame plain("wait 0.8\nshot title.png\n", plainStore);
    plain.run(1);
    expectSamePicture(plain.shots().at(0), game.shots()[1]);
}

}  // namespace

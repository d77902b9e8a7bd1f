// F2 through the headless twin: the screen "TU PROGRESO" at every kind of wait for a key, the
// game's screen given back pixel for pixel, the game going on as it would have without F2, and
// F2 during a phrase changing nothing.

#include <gtest/gtest.h>

#include <string>

#include "progress/history_file.h"
#include "progress_script.h"
#include "support/memory_file_store.h"
#include "support/shot_text.h"

namespace progress_test {
namespace {

using platform::headless::Shot;

// Five steps down from the menu's first entry and Enter, which ends the game. It works only with
// the cursor still on that first entry.
const std::string kToSalirFromMenu =
    "key down\nkey down\nkey down\nkey down\nkey down\nkey enter\n";

void expectSamePicture(const Shot& first, const Shot& second) {
    // Mode and text are compared first because they explain a difference best. The pixels go
    // through a plain comparison, so a failure prints the two file names and not the whole
    // picture.
    EXPECT_EQ(first.mode, second.mode) << first.file << " / " << second.file;
    EXPECT_EQ(first.rows, second.rows) << first.file << " / " << second.file;
    EXPECT_TRUE(first.pixels == second.pixels) << first.file << " / " << second.file;
}

// The test puts its own keys between the two scripts, so the first must end with the game waiting,
// and the second must take exactly one picture for the counts of 4 and 3 to hold.
struct WaitCase {
    const char* name;
    std::string toTheWait;  // from the title to a screen that waits for a key
    std::string goingOn;    // the keys after it, to a later screen and the game's end
};

std::vector<WaitCase> waitCases() {
    const std::string phrase = phraseAfter(kToSimplePrompt);
    const std::string typed = std::string(kToSimplePrompt) + "key space\n" + typing(phrase) +
                              "wait 0.3\nkey space\nwait 0.5\n";
    // The menu case moves down once before its picture, which shows that the cursor still answers
    // after F2, and then four times more, the same five steps as kToSalirFromMenu. The other cases
    // either come back to the menu and use that script or answer "n".
    return {
        {"menu", "key space\nwait 0.5\n",
         "key down\nwait 0.3\nshot later.png\nkey down\n"
         "key down\nkey down\nkey down\nkey enter\n"},
        {"ready prompt", std::string(kToSimplePrompt),
         "key space\n" + typing(phrase) + "wait 0.3\nkey space\nwait 0.5\nshot later.png\nkey n\n"},
        {"statistics", typed, "key s\nwait 0.5\nshot later.png\n" + kToSalirFromMenu},
        {"table",
         "key space\nwait 0.5\nkey down\nkey down\nkey down\nkey down\nkey enter\nwait 0.5\n",
         "key space\nwait 0.5\nshot later.png\n" + kToSalirFromMenu},
    };
}

TEST(ProgressScreen, F2AtEveryWaitShowsTheScreenAndAKeyGivesTheGameBackAsItWas) {
    for (const WaitCase& c : waitCases()) {
        SCOPED_TRACE(c.name);
        test_support::MemoryFileStore withF2Files;
        // The pictures come in the order before, open, after and later. The twin game without F2
        // lacks the open one, so its later picture has index 2 instead of 3.
        test_support::ProgressGame withF2(c.toTheWait +
                                              "wait 0.3\nshot before.png\nkey f2\nwait 0.3\n"
                                              "shot open.png\nkey x\nwait 0.3\nshot after.png\n" +
                                              c.goingOn,
                                          withF2Files);
        test_support::MemoryFileStore withoutF2Files;
        // The wait of 0.8 s takes the place of F2, x and their two waits of 0.3 s, so that both
        // games go on from about the same moment.
        test_support::ProgressGame withoutF2(
            c.toTheWait + "wait 0.3\nshot before.png\nwait 0.8\nshot after.png\n" + c.goingOn,
            withoutF2Files);
        ASSERT_EQ(withF2.run(), 0);
        ASSERT_EQ(withoutF2.run(), 0);
        ASSERT_EQ(withF2.shots().size(), 4U);
        ASSERT_EQ(withoutF2.shots().size(), 3U);

        const Shot& open = withF2.shots()[1];
        EXPECT_EQ(open.mode, platform::ScreenMode::Mode12);
        EXPECT_EQ(test_support::textAt(open, 1, 35, 11), "TU PROGRESO");
        // The first pair shows that closing the screen restores the picture, the second that both
        // games started alike, and the third that the keys typed afterwards lead to the same
        // place.
        expectSamePicture(withF2.shots()[0], withF2.shots()[2]);
        expectSamePicture(withF2.shots()[0], withoutF2.shots()[0]);
        expectSamePicture(withF2.shots()[3], withoutF2.shots()[2]);
        EXPECT_EQ(withF2Files.files["res.dat"], withoutF2Files.files["res.dat"]);
        // Only the presence of the history file is compared, not its contents: looking at the
        // screen must not create one where the game alone would not.
        EXPECT_EQ(withF2Files.files.count(progress::kHistoryName),
                  withoutF2Files.files.count(progress::kHistoryName));
    }
}

TEST(ProgressScreen, F2DuringAPhraseChangesNothing) {
    const std::string phrase = phraseAfter(kToSimplePrompt);
    // F2 comes after two characters, when the timing is already running and the phrase is half
    // done.
    const std::string start = std::string(kToSimplePrompt) + "key space\n" +
                              typing(phrase.substr(0, 2)) + "wait 0.3\nshot before.png\n";
    const std::string end = typing(phrase.substr(2)) + "wait 0.3\nkey space\nwait 0.5\n" +
                            "shot statistics.png\nkey n\n";
    test_support::MemoryFileStore store;
    test_support::ProgressGame game(start + "key f2\nwait 0.3\nshot after.png\n" + end, store);
    ASSERT_EQ(game.run(), 0);
    ASSERT_EQ(game.shots().size(), 3U);
    // The key must not open the screen here, so the pictures on either side of it are the same.
    expectSamePicture(game.shots()[0], game.shots()[1]);
    const std::optional<progress::HistoryRecord> record =
        progress::HistoryFile(store, [](const std::string&) {}).readNewest().records.at(0);
    ASSERT_TRUE(record);
    // As many keystrokes as characters means F2 was not counted at all, and 100 means it was not
    // taken for a wrong key either.
    EXPECT_EQ(record->keystrokes, static_cast<int>(phrase.size()));
    EXPECT_EQ(record->effectiveness, 100);
}

}  // namespace
}  // namespace progress_test

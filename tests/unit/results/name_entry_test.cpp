/*
 * Plays the name entry on a scripted machine and checks both the name it gives back and the screen
 * it draws. Each test writes the player's keys, waits and screenshots as one script, askWith runs
 * it on a new machine, and the shots of that run are then read by row and column, with columns
 * counted from 1 to 40. The scripts end with an s, small or capital, at the question: the answer
 * that accepts the name.
 */
#include "results/name_entry.h"

#include <gtest/gtest.h>

#include "support/memory_file_store.h"
#include "support/shot_text.h"

namespace records_test {

using test_support::inkColours;
using test_support::MemoryFileStore;
using test_support::ScriptedPlatform;
using test_support::textAt;
namespace {

using platform::ScreenMode;

constexpr char kNameQuestion[] =
    "\xA8"
    "ME DICES TU NOMBRE, POR FAVOR?";
// The literal is split after \xA8 because the E that follows is a hex digit and would be taken
// into the escape. The text is 15 bytes, one for each screen column, so the tests read 15 columns
// from column 12.
constexpr char kConfirmQuestion[] =
    "\xA8"
    "Est\xA0 correcto?";
constexpr char kRemark[] = "Pero que tonto eres...";

class NameEntryTest : public testing::Test {
  protected:
    // Runs the name entry against the script and returns the name it gave.
    std::string askWith(std::string_view script) {
        // Replaces the machine of an earlier run, so shots count from 0 again and a test can call
        // this in a loop.
        machine_.emplace(script, store_);
        std::string name;
        results::askPlayerName(name, machine_->platform());
        // The shots taken during the entry show Mode13; by its return the screen must be in
        // Mode12.
        EXPECT_EQ(machine_->screen().mode(), ScreenMode::Mode12);
        return name;
    }
    const platform::headless::Shot& shot(std::size_t index) const {
        // A script that took too few shots makes at() throw, which fails the test. The reference
        // belongs to the current machine, so it must not be used after the next askWith.
        return machine_->shots().at(index);
    }

    // Declared before machine_, so it outlives the machine that was given it.
    MemoryFileStore store_;
    std::optional<ScriptedPlatform> machine_;
};

// The name grows centred on row 14: one column further left every second character.
TEST_F(NameEntryTest, NameStandsCentredInTheColumnsOfItsLength) {
    struct Case {
        std::size_t length;
        int firstColumn;
    };
    // The first column is 21 minus half the length, rounded down: 5 letters start at 21 - 2 = 19,
    // and 11 at 21 - 5 = 16.
    const Case kCases[] = {{1, 21}, {2, 20}, {3, 20}, {4, 19},  {5, 19}, {6, 18},
                           {7, 18}, {8, 17}, {9, 17}, {10, 16}, {11, 16}};
    const std::string kLetters = "ABCDEFGHIJK";
    for (const Case& c : kCases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const std::string typed = kLetters.substr(0, c.length);
        // The 11th character asks the question by itself; shorter names need Enter.
        const std::string script = "text " + typed + "\n" + (c.length < 11 ? "key enter\n" : "") +
                                   "wait 0.05\nshot question.png\nkey s\n";
        EXPECT_EQ(askWith(script), typed);
        const platform::headless::Shot& question = shot(0);
        EXPECT_EQ(question.mode, ScreenMode::Mode13);
        EXPECT_EQ(textAt(question, 14, c.firstColumn, c.length), typed);
        EXPECT_EQ(textAt(question, 14, 1, c.firstColumn - 1), std::string(c.firstColumn - 1, ' '));
        // Together with the check to the left, this covers the whole row: 4 letters leave 18
        // blanks, fill columns 19 to 22, and from 23 on leave 41 - 23 = 18 blanks.
        const int after = c.firstColumn + static_cast<int>(c.length);
        EXPECT_EQ(textAt(question, 14, after, 41 - after), std::string(41 - after, ' '));
        EXPECT_EQ(inkColours(question, 14, c.firstColumn, c.length), std::set<int>{9});
        EXPECT_EQ(textAt(question, 20, 12, 15), kConfirmQuestion);
        EXPECT_EQ(inkColours(question, 20, 12, 15), std::set<int>{8});
    }
}

TEST_F(NameEntryTest, AcceptsOnlyCapitalsAndBlanks) {
    struct Case {
        const char* what;
        const char* script;
        const char* name;
    };
    const Case kCases[] = {
        {"small letters turn to capitals", "text ana\nkey enter\nkey s\n", "ANA"},
        {"digits and signs are ignored", "text A1,.-;B0\nkey enter\nkey s\n", "AB"},
        {"accented letters and \xC3\xB1 are ignored",
         "text A\xC3\xB1\xC3\x91\xC3\xA9\xC3\xA1\xC3\xBA"
         "B\nkey enter\nkey s\n",
         "AB"},
        {"keys without a character are ignored",
         "text A\nkey backspace\nkey tab\nkey esc\nkey up\nkey down\nkey f1\nkey del\ntext B\n"
         "key enter\nkey s\n",
         "AB"},
        {"blanks count anywhere", "text  A B \nkey enter\nkey s\n", " A B "},
        {"Enter with nothing typed gives the empty name", "key enter\nkey s\n", ""},
        {"the 11th character ends the typing", "text ABCDEFGHIJKLM\nkey s\n", "ABCDEFGHIJK"},
        {"the question takes only s and n", "text AB\nkey enter\ntext xyz1\nkey enter\nkey s\n",
         "AB"},
        {"the question takes a capital S", "text AB\nkey enter\nkey S\n", "AB"},
        {"NO is accepted all the same", "text no\nkey enter\nkey s\n", "NO"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(askWith(c.script), c.name);
    }
}

TEST_F(NameEntryTest, RemarkOnlyForTheNameNo) {
    struct Case {
        const char* typed;
        bool remark;
    };
    // The whole name must match once it is in capitals, so a leading blank or a further letter is
    // enough to lose the remark.
    const Case kCases[] = {
        {"no", true}, {"NO", true}, {"noe", false}, {"on", false}, {" no", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        askWith(std::string("text ") + c.typed + "\nkey enter\nwait 0.05\nshot q.png\nkey s\n");
        const platform::headless::Shot& question = shot(0);
        if (c.remark) {
            EXPECT_EQ(textAt(question, 17, 11, 22), kRemark);
            EXPECT_EQ(inkColours(question, 17, 11, 22), std::set<int>{4});
        } else {
            EXPECT_EQ(textAt(question, 17, 1, 40), std::string(40, ' '));
        }
        EXPECT_EQ(textAt(question, 20, 12, 15), kConfirmQuestion);
    }
}

TEST_F(NameEntryTest, AnsweringNStartsAgainBelowTheQuestion) {
    const std::string name = askWith(
        "wait 0.05\nshot start.png\n"
        "text no\nkey enter\nkey n\nwait 0.05\nshot cleared.png\n"
        "text ABCDEFG\nkey enter\nkey n\nwait 0.05\nshot cleared-again.png\n"
        "text XY\nkey enter\nwait 0.05\nshot again.png\nkey s\n");
    EXPECT_EQ(name, "XY");

    const platform::headless::Shot& start = shot(0);
    EXPECT_EQ(start.mode, ScreenMode::Mode13);
    for (std::size_t index = 0; index < 4; ++index) {
        SCOPED_TRACE("shot " + std::to_string(index));
        EXPECT_EQ(textAt(shot(index), 12, 6, 31), kNameQuestion);
        EXPECT_EQ(inkColours(shot(index), 12, 6, 31), std::set<int>{4});
    }
    // Row 14 held the name, row 17 the remark and row 20 the question. The first round types "no"
    // so that the remark, too, has to be cleared.
    for (std::size_t index : {std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE("shot " + std::to_string(index));
        for (int row = 13; row <= 24; ++row) {
            EXPECT_EQ(textAt(shot(index), row, 1, 40), std::string(40, ' ')) << "row " << row;
        }
    }
    // The name starts again from column 21 with nothing left of the longer one before it.
    const platform::headless::Shot& again = shot(3);
    // ABCDEFG stood in columns 18 to 24 and XY takes only 20 and 21, so leftovers would show on
    // both sides.
    EXPECT_EQ(textAt(again, 14, 1, 40), std::string(19, ' ') + "XY" + std::string(19, ' '));
}

}  // namespace
}  // namespace records_test

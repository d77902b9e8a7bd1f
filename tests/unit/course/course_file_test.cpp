// curso.txt: what it holds read back as written, a damaged or hostile file read as a course not
// begun, and a lesson passed never lost to a write that knows fewer.

#include "course/course_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_file_store.h"

namespace {

TEST(CourseFile, ReadsBackWhatItWrote) {
    course::CourseProgress progress;
    progress.passedSpain = 7;
    progress.passedLatinAmerica = 2;
    progress.pinned = "\xA4k\xA0";  // ñ k á
    const std::string text = course::courseProgressText(progress);
    // The pinned keys are held in code page 437 but written as UTF-8, so the three bytes of ñká
    // must survive the conversion both ways.
    EXPECT_EQ(text, "España 7\nLatinoamérica 2\nfijadas ñká\n");
    const course::CourseProgress read = course::parseCourseProgress(text);
    EXPECT_EQ(read.passedSpain, 7);
    EXPECT_EQ(read.passedLatinAmerica, 2);
    EXPECT_EQ(read.pinned, progress.pinned);
}

TEST(CourseFile, ReadsWhatItCannotTakeAsNothingPassed) {
    struct Case {
        const char* name;
        std::string bytes;
        int spain;
        int latinAmerica;
        std::string pinned;
    };
    // A bad line costs only its own value: in the torn case España 5 still counts and the cut line
    // gives 0. A readable number that is too high comes down to 99, while one of twelve digits
    // gives 0. Sixteen pinned characters are dropped as a whole, not shortened.
    const std::vector<Case> cases = {
        {"empty", "", 0, 0, ""},
        {"junk", "\xFF\xFE\x00garbage\n", 0, 0, ""},
        {"negative", "España -3\n", 0, 0, ""},
        {"not a number", "España tres\nLatinoamérica 4x\n", 0, 0, ""},
        {"past the course", "España 150\n", 99, 0, ""},
        {"past any number", "España 999999999999\n", 0, 0, ""},
        {"carriage returns", "España 4\r\nLatinoamérica 1\r\n", 4, 1, ""},
        {"pinned not UTF-8", "España 2\nfijadas \xFF\n", 2, 0, ""},
        {"too many pinned", "fijadas abcdefghijklmnop\n", 0, 0, ""},
        {"unknown lines kept out", "Francia 5\nEspaña 3\n", 3, 0, ""},
        {"torn last line", "España 5\nLatinoam", 5, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const course::CourseProgress read = course::parseCourseProgress(c.bytes);
        EXPECT_EQ(read.passedSpain, c.spain);
        EXPECT_EQ(read.passedLatinAmerica, c.latinAmerica);
        EXPECT_EQ(read.pinned, c.pinned);
    }
}

TEST(CourseFile, KeepsTheHigherLessonOfTheFileAndOfTheWrite) {
    test_support::MemoryFileStore store;
    std::vector<std::string> told;
    // The callback holds told by reference, so told is declared first and outlives the file
    // object.
    course::CourseFile file(store, [&](const std::string& why) { told.push_back(why); });
    EXPECT_EQ(file.read().passedSpain, 0);
    // Another game of the same learner passed lesson 5 meanwhile.
    store.replace(course::kCourseFileName, "España 5\nLatinoamérica 1\n");
    course::CourseProgress mine;
    mine.passedSpain = 3;
    mine.passedLatinAmerica = 2;
    mine.pinned = "q";
    // The file changed after this object read it, so write has to look at the store again to learn
    // of lesson 5. Each layout keeps its higher lesson: 5 over 3 for Spain, 2 over 1 for Latin
    // America. The pinned keys, which the file lacks, come from the write.
    file.write(mine);
    const course::CourseProgress read = file.read();
    EXPECT_EQ(read.passedSpain, 5);
    EXPECT_EQ(read.passedLatinAmerica, 2);
    EXPECT_EQ(read.pinned, "q");
    EXPECT_TRUE(told.empty());
}

TEST(CourseFile, TellsOnceWhenItCannotKeepTheProgressAndGoesOn) {
    test_support::MemoryFileStore store;
    store.replaceFailure = "No space left on device";
    std::vector<std::string> told;
    course::CourseFile file(store, [&](const std::string& why) { told.push_back(why); });
    course::CourseProgress progress;
    progress.passedSpain = 1;
    // Nothing clears the failure between the two writes, so a single message shows that the second
    // one stayed quiet, and neither write may throw.
    file.write(progress);
    file.write(progress);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("curso.txt"), std::string::npos);
    EXPECT_NE(told[0].find("No space left on device"), std::string::npos);
}

}  // namespace

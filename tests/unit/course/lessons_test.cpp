// The lessons: every key they teach typed on both layouts, the home row first, each lesson's
// keys new, and a pass mark that only rises.

#include "course/lessons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "course/finger_guide.h"
#include "course/layout.h"

namespace {

// Walks the lessons in order to check that they add up to a course. The first test gathers the
// keys in one set, so a key taught twice fails, and asks both layouts for its typing and finger
// line. The second compares each pass mark with the one before.
TEST(Lessons, TeachEveryKeyOnceAndOnBothLayoutsWithItsFinger) {
    std::set<char> taught;
    for (int number = 1; number <= course::lessonCount(); ++number) {
        const course::Lesson& lesson = course::lesson(number);
        EXPECT_FALSE(lesson.newKeys.empty()) << number;
        for (char key : lesson.newKeys) {
            EXPECT_TRUE(taught.insert(key).second) << "lesson " << number << " key " << key;
            for (course::Layout layout : {course::Layout::Spain, course::Layout::LatinAmerica}) {
                EXPECT_TRUE(course::typingOf(layout, key).has_value()) << number << key;
                EXPECT_FALSE(course::fingerLine(layout, key).empty()) << number << key;
            }
        }
        // Both sizes agree only if keysThrough takes in this lesson's keys as well as the earlier
        // ones.
        EXPECT_EQ(course::keysThrough(number).size(), taught.size());
    }
    EXPECT_EQ(std::string(course::lesson(1).newKeys), "asdfjkl\xA4 ");
}

TEST(Lessons, AskForAPassMarkThatRisesGently) {
    course::PassMark before = course::passMarkOf(1);
    EXPECT_EQ(before.correctPerMinute, 20);
    EXPECT_EQ(before.effectiveness, 85);
    for (int number = 2; number <= course::lessonCount(); ++number) {
        const course::PassMark mark = course::passMarkOf(number);
        EXPECT_GE(mark.correctPerMinute, before.correctPerMinute);
        EXPECT_LE(mark.correctPerMinute - before.correctPerMinute, 5);
        EXPECT_GE(mark.effectiveness, before.effectiveness);
        EXPECT_LE(mark.effectiveness, 95);
        before = mark;
    }
    // The loop leaves the last lesson's mark here. Rising from 20 to 90 by at most 5 takes 14
    // steps, so the course can't have fewer than 15 lessons.
    EXPECT_EQ(before.correctPerMinute, 90);
}

}  // namespace

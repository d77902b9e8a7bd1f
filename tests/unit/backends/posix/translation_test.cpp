// The messages' values go into their text in order, each once, whatever they hold; a text that
// has no translation is the English one.

#include "backends/posix/translation.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Translation, PutsTheValuesInOrderAndNothingMore) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    const Case cases[] = {
        {"no values", {}, "no values"},
        {"cannot open the display %s (%s)",
         {":1", "refused"},
         "cannot open the display :1 (refused)"},
        {"%s=%s", {"A", "B"}, "A=B"},
        // A value is never read for "%s" again.
        {"screenshot saved as %s", {"/tmp/%s.png"}, "screenshot saved as /tmp/%s.png"},
        // A place with no value left stays as it is, a value with no place is left out.
        {"%s and %s", {"one"}, "one and %s"},
        {"only %s", {"one", "two"}, "only one"},
        {"100% sure: %s", {"yes"}, "100% sure: yes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translated(c.text, c.values), c.expected) << c.text;
    }
    EXPECT_STREQ(translated("a text that no catalogue holds"), "a text that no catalogue holds");
}

}  // namespace
}  // namespace platform

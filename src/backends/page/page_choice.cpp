#include "backends/page/page_choice.h"

namespace platform::web {

namespace {

// A kept choice is one word; a longer one is not the game's.
constexpr int kLongestChoice = 64;

}  // namespace

std::string PageChoice::load() {
    char text[kLongestChoice + 1] = {};
    mecano_choice_load(name_.c_str(), text, sizeof text);
    return text;
}

void PageChoice::save(std::string_view text) {
    mecano_choice_save(name_.c_str(), std::string(text).c_str());
}

}  // namespace platform::web

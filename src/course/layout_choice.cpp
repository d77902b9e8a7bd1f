/*
 * Settles the layout from the kept choice at construction, and leaves the system to be asked by
 * the first offer(). A filled systemLayout_ means that the question is still open; asking it or
 * choosing a layout empties it, so the system is asked at most once.
 */
#include "course/layout_choice.h"

namespace course {

namespace {

// The saved choice: one word and a line end, as the voice's.
constexpr std::string_view kSpainChoice = "España\n";
constexpr std::string_view kLatinAmericaChoice = "Latinoamérica\n";

}  // namespace

std::optional<Layout> layoutOfSystemName(std::string_view name) {
    if (name == "es") {
        return Layout::Spain;
    }
    if (name == "latam") {
        return Layout::LatinAmerica;
    }
    return std::nullopt;
}

LayoutChoice::LayoutChoice(platform::SavedChoice& saved, std::function<std::string()> systemLayout,
                           const std::function<void(const std::string&)>& unknownChoice)
    : saved_(saved) {
    const std::string kept = saved_.load();
    if (kept == kLatinAmericaChoice) {
        layout_ = Layout::LatinAmerica;
    } else if (kept.empty()) {
        systemLayout_ = std::move(systemLayout);
    } else if (kept != kSpainChoice) {
        // Line ends are stripped for the message only: the comparisons above take the exact text,
        // so "Latinoamérica" without its '\n' counts as unknown and layout_ stays Spain.
        std::string shown = kept;
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) {
            shown.pop_back();
        }
        unknownChoice(shown);
    }
}

void LayoutChoice::choose(Layout layout) {
    layout_ = layout;
    systemLayout_ = nullptr;
    offer_.reset();
    saved_.save(layout == Layout::Spain ? kSpainChoice : kLatinAmericaChoice);
}

std::optional<Layout> LayoutChoice::offer() {
    if (systemLayout_) {
        const std::optional<Layout> system = layoutOfSystemName(systemLayout_());
        systemLayout_ = nullptr;
        // With Spain in use, "latam" makes an offer, while "es" or an unknown name makes none.
        if (system && *system != layout_) {
            offer_ = system;
        }
    }
    return offer_;
}

}  // namespace course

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

LayoutChoice::LayoutChoice(platform::SavedChoice& saved, std::string_view systemLayout,
                           const std::function<void(const std::string&)>& unknownChoice)
    : saved_(saved) {
    const std::string kept = saved_.load();
    if (kept == kLatinAmericaChoice) {
        layout_ = Layout::LatinAmerica;
    } else if (kept.empty()) {
        const std::optional<Layout> system = layoutOfSystemName(systemLayout);
        if (system && *system != layout_) {
            offer_ = system;
        }
    } else if (kept != kSpainChoice) {
        std::string shown = kept;
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) {
            shown.pop_back();
        }
        unknownChoice(shown);
    }
}

void LayoutChoice::choose(Layout layout) {
    layout_ = layout;
    offer_.reset();
    saved_.save(layout == Layout::Spain ? kSpainChoice : kLatinAmericaChoice);
}

std::optional<Layout> LayoutChoice::takeOffer() {
    const std::optional<Layout> offer = offer_;
    offer_.reset();
    return offer;
}

}  // namespace course

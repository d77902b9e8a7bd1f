#pragma once
// Which layout the learner uses: España unless Latinoamérica was chosen. The choice is kept with
// the voice's, as a small saved choice; where the system says which layout is in use and no
// choice is kept yet, the course offers the system's one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "course/layout.h"
#include "platform/speech.h"

namespace course {

// The system's name of a layout ("es", "latam"), or nothing for one that the course has not.
std::optional<Layout> layoutOfSystemName(std::string_view name);

class LayoutChoice {
  public:
    // `systemLayout` gives the system's name of the layout in use, "" when unknown; it is asked
    // only when an offer is wanted, so that a start costs nothing for it. A kept choice that
    // names no layout reads as España, and `unknownChoice` is told, with its text.
    LayoutChoice(platform::SavedChoice& saved, std::function<std::string()> systemLayout,
                 const std::function<void(const std::string&)>& unknownChoice);

    Layout layout() const { return layout_; }
    void choose(Layout layout);
    // The system's layout, when no choice is kept yet and it is not the one in use: asked of
    // the system the first time, and offered until a choice is made.
    std::optional<Layout> offer();

  private:
    platform::SavedChoice& saved_;
    Layout layout_ = Layout::Spain;
    std::function<std::string()> systemLayout_;  // empty once asked, or when a choice is kept
    std::optional<Layout> offer_;
};

}  // namespace course

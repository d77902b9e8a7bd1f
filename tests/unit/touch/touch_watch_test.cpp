// What the touch watch tells the page as the real game runs on the headless machine: a key on
// the title, each menu's lines, and the marker where the game has it whenever no key waits.

#include "touch/touch_watch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "backends/headless/replay.h"
#include "backends/posix/disk_files.h"
#include "flow/main_flow.h"

namespace touch {
namespace {

using Kind = TapTarget::Kind;

}  // namespace

// For readable failures.
void PrintTo(const TapTarget& target, std::ostream* out) {
    *out << "{kind " << static_cast<int>(target.kind) << ", lines " << target.firstY << " to "
         << target.lastY << " by " << target.step << ", marker " << target.markerY << "}";
}

namespace {

TEST(TouchWatch, TellsTheTitleTheMenusAndTheMarkerAsTheKeysMoveIt) {
    // The title; in the main menu three lines down to NEFA COMBATE; Enter; in the difficulty
    // menu one line down and Enter; the phrase's prompt.
    const std::string script =
        "wait 0.5\nkey space\nwait 1.5\nkey down\nwait 0.3\nkey down\nkey down\nwait 0.3\n"
        "key enter\nwait 0.5\nkey down\nwait 0.3\nkey enter\nwait 1\n";
    platform::DiskFileStore noFiles("/nonexistent");
    platform::headless::HeadlessPlatform machine(platform::headless::parseScript(script), noFiles);
    std::vector<TapTarget> told;
    TouchWatch watch([&told](const TapTarget& target) {
        if (told.empty() || !(told.back() == target)) {
            told.push_back(target);
        }
    });

    machine.run([&] { game::runMainFlow(machine.platform(), &watch); });

    const TapTarget none;
    const TapTarget title{Kind::AnyKey};
    const auto main = [](float marker) { return TapTarget{Kind::Menu, 56, 136, 16, marker}; };
    const auto difficulty = [](float marker) { return TapTarget{Kind::Menu, 80, 112, 16, marker}; };
    // While the menu's pause lets no key through, the marker is still the record's, 0 at the
    // start; the difficulty menu starts with the main menu's marker until it draws its own.
    const std::vector<TapTarget> expected = {
        title, main(0),         main(56),       main(72),       main(88), main(104),
        none,  difficulty(104), difficulty(80), difficulty(96), none,
    };
    EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace touch

// The game's window under a real window manager (Openbox) on the test's X server: the player
// closes it as any window, and its keys for full screen switch it through the window manager
// and back, as the window's own geometry and state show.

#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <regex>
#include <string>

#include "support/desktop_session.h"

namespace desktop {
namespace {

// What the window manager says of a window: its size on the screen and whether it is shown
// full screen.
struct Geometry {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const Geometry&) const = default;
};

void PrintTo(const Geometry& geometry, std::ostream* out) {
    *out << geometry.width << " x " << geometry.height
         << (geometry.fullscreen ? ", full screen" : ", a window");
}

// The whole screen of the test's X server.
constexpr Geometry kFullScreen{1280, 1024, true};

class WindowManagerTest : public WindowGameTest {
  protected:
    void SetUp() override {
        if (!test_support::onPath("openbox") || !test_support::onPath("wmctrl") ||
            !test_support::onPath("xwininfo") || !test_support::onPath("xprop")) {
            GTEST_SKIP() << "openbox, wmctrl, xwininfo or xprop is not installed (scripts/setup "
                            "installs them)";
        }
        WindowGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        manager_.emplace(
            test_support::ChildProgram::Options{.arguments = {"openbox", "--sm-disable"},
                                                .environment = {{"DISPLAY", server_.display()}},
                                                .folder = folder_.path(),
                                                .outputFile = {},
                                                .errorFile = {}});
        // Once it manages the screen, the window manager answers for itself.
        ASSERT_TRUE(waitUntil([&] { return server_.run("wmctrl -m").has_value(); }, kStartTimeout))
            << "the window manager did not start";
        startGame();
        waitUntilResting();
    }
    void TearDown() override {
        if (manager_) {
            manager_->stop();
        }
    }

    std::optional<Geometry> geometry() const {
        const std::optional<std::string> info = server_.run("xwininfo -id " + window_.window());
        const std::optional<std::string> state =
            server_.run("xprop -id " + window_.window() + " _NET_WM_STATE");
        std::smatch width;
        std::smatch height;
        if (!info || !state || !std::regex_search(*info, width, std::regex(R"(Width: (\d+))")) ||
            !std::regex_search(*info, height, std::regex(R"(Height: (\d+))"))) {
            return std::nullopt;
        }
        return Geometry{std::stoi(width[1]), std::stoi(height[1]),
                        state->find("_NET_WM_STATE_FULLSCREEN") != std::string::npos};
    }

    // Waits until the window has the geometry; fails the test with the last one seen if not.
    void expectGeometry(const Geometry& expected, const std::string& after) {
        std::optional<Geometry> seen;
        const bool reached = waitUntil(
            [&] {
                seen = geometry();
                return seen == expected;
            },
            kScreenTimeout);
        EXPECT_TRUE(reached) << "after " << after << ": "
                             << (seen ? testing::PrintToString(*seen) : "no window");
    }

    std::optional<test_support::ChildProgram> manager_;
};

TEST_F(WindowManagerTest, ClosingTheWindowEndsTheGameWithStatusZero) {
    // As the close button does: the window manager asks the game's window to close.
    ASSERT_TRUE(server_.run("wmctrl -i -c " + window_.window()));
    EXPECT_EQ(game().waitForExit(kStartTimeout), 0) << game().standardError();
    EXPECT_EQ(game().standardError(), "");
}

TEST_F(WindowManagerTest, F11AndAltEnterSwitchToFullScreenAndBack) {
    const std::optional<Geometry> windowed = geometry();
    ASSERT_TRUE(windowed);
    EXPECT_FALSE(windowed->fullscreen);
    ASSERT_NE(*windowed, kFullScreen);
    for (const std::string key : {"F11", "alt+Return"}) {
        press(" " + key);
        expectGeometry(kFullScreen, key);
        press(" " + key);
        expectGeometry(*windowed, key + " twice");
    }
    // The game went on waiting at its title all along.
    EXPECT_EQ(game().waitForExit(std::chrono::milliseconds(0)), std::nullopt);
}

}  // namespace
}  // namespace desktop

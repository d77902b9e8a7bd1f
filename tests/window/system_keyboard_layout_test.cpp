// The X server's keyboard layout as the course reads it, on an X server of its own whose layout
// setxkbmap changes.

#include "backends/sdl/system_keyboard_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "support/desktop_session.h"

namespace desktop {
namespace {

// DISPLAY names the test's own X server while one test runs.
class ScopedDisplay {
  public:
    explicit ScopedDisplay(const std::string& display) {
        if (const char* old = std::getenv("DISPLAY")) {
            old_ = old;
        }
        ::setenv("DISPLAY", display.c_str(), 1);
    }
    ~ScopedDisplay() {
        if (old_) {
            ::setenv("DISPLAY", old_->c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;

  private:
    std::optional<std::string> old_;
};

TEST(SystemKeyboardLayout, FollowsSetxkbmap) {
    const XServer server;
    ASSERT_FALSE(server.display().empty());
    const ScopedDisplay display(server.display());
    // A list of layouts gives its first.
    const std::pair<std::string, std::string> cases[] = {
        {"latam", "latam"}, {"es", "es"}, {"us,es", "us"}, {"es", "es"}};
    for (const auto& [argument, layout] : cases) {
        ASSERT_TRUE(server.run("setxkbmap " + argument)) << argument;
        EXPECT_EQ(platform::sdl::systemKeyboardLayout(), layout) << argument;
    }
}

TEST(SystemKeyboardLayout, EmptyWithoutAnXServer) {
    const ScopedDisplay display(":9999");
    EXPECT_EQ(platform::sdl::systemKeyboardLayout(), "");
}

}  // namespace
}  // namespace desktop

// What the window changes in its environment while it opens: only what the player has not set,
// and nothing once it is open.

#include "backends/sdl/start_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/compose_table.h"
#include "support/replay_support.h"

namespace {

using platform::sdl::StartEnvironment;

// The variables that each test starts without, except those that SetUp gives a value of its own. A
// variable that the tests set must be listed here, or it would not be put back.
constexpr const char* kVariables[] = {"DBUS_SESSION_BUS_ADDRESS",
                                      "XDG_RUNTIME_DIR",
                                      "HOME",
                                      "XCOMPOSEFILE",
                                      "XMODIFIERS",
                                      "LC_ALL",
                                      "LC_CTYPE",
                                      "LANG"};

// Tells an unset variable (no value) from one set to an empty string. The text is copied, since
// what getenv points to may change with the next setenv or unsetenv.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The test's own environment, put back after each case.
class SdlStartEnvironmentTest : public ::testing::Test {
  protected:
    // Saves and clears the variables first, then points the home and runtime folders at empty
    // temporary ones, so that neither the compose file nor the session bus of whoever runs the
    // tests can change a result.
    void SetUp() override {
        for (const char* name : kVariables) {
            saved_.emplace_back(name, variable(name));
            ::unsetenv(name);
        }
        ::setenv("HOME", home_.path().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        ::setenv("LANG", "es_ES.UTF-8", 1);
    }
    // A variable that was unset is unset again, not left empty.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    // Each variable with its value before SetUp, or none if it was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    test_support::TempFolder home_;
    test_support::TempFolder runtime_;
};

TEST_F(SdlStartEnvironmentTest, WithNothingSetTheShortTableAndNoBusWhileOpening) {
    ASSERT_NE(platform::sdl::kComposeTable[0], '\0') << "the build found no compose table";
    StartEnvironment environment;
    EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    const std::optional<std::string> compose = variable("XCOMPOSEFILE");
    ASSERT_TRUE(compose);
    // The file is read while the environment is still changed, since its name comes from
    // XCOMPOSEFILE, which restore() takes away.
    std::ifstream file(*compose);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), platform::sdl::kComposeTable);
    EXPECT_NE(text.str().find("<dead_acute> <a>"), std::string::npos);

    // Both variables must be gone afterwards, as they were before, not set to an empty string.
    environment.restore();
    EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    EXPECT_EQ(variable("XCOMPOSEFILE"), std::nullopt);
}

// One thing that the player may have. With a null variable nothing is set, and the file in the
// home folder alone must make the difference.
struct KeptCase {
    const char* name;
    const char* variable;
    const char* value;
    const char* fileInHome;  // made in the home folder, or none
};

// The player's own compose table, input method, locale and session bus are left as they are.
TEST_F(SdlStartEnvironmentTest, WhatThePlayerHasIsKept) {
    // SetUp leaves LANG at es_ES.UTF-8, which alone gets the short table, so only the row's own
    // setting can prevent it. LC_ALL is used for the last row because it overrides LANG.
    const KeptCase cases[] = {
        {"a compose file named", "XCOMPOSEFILE", "/home/ana/compose", nullptr},
        {"an input method", "XMODIFIERS", "@im=ibus", nullptr},
        {"a compose file of the player's own", nullptr, nullptr, ".XCompose"},
        {"a locale with a table of its own", "LANG", "pt_BR.UTF-8", nullptr},
        {"a locale that is not UTF-8", "LC_ALL", "es_ES.ISO-8859-1", nullptr},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is reset by hand for each row, in this order: SetUp alone would save the
        // test's own values as if they were the original ones. The list saved_ keeps growing, but
        // each round adds the same values again.
        TearDown();
        SetUp();
        if (c.variable != nullptr) {
            ::setenv(c.variable, c.value, 1);
        }
        if (c.fileInHome != nullptr) {
            home_.write(c.fileInHome, "include \"%L\"\n");
        }
        // Taken after the row's setting is made: the named file in the first row, no value in the
        // others.
        const std::optional<std::string> before = variable("XCOMPOSEFILE");
        {
            // The object is gone at the end of this block, so the check of the row's variable
            // below also covers what its destructor does.
            StartEnvironment environment;
            EXPECT_EQ(variable("XCOMPOSEFILE"), before);
        }
        if (c.variable != nullptr) {
            EXPECT_EQ(variable(c.variable), c.value);
        }
        // The home folder is the same for all rows: a compose file left in it would make the later
        // rows pass for the wrong reason. Removing a file that is not there does no harm.
        std::filesystem::remove(home_.path() / ".XCompose");
    }
}

// A bus counts as present in two ways: by its address in the variable, or by an entry named "bus"
// in the runtime folder.
TEST_F(SdlStartEnvironmentTest, ASessionBusIsKept) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", 1);
    {
        StartEnvironment environment;
        EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
    }
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty plain file is enough here. The variable must then stay unset, where without the
    // file it would become "disabled:".
    runtime_.write("bus", "");
    StartEnvironment environment;
    EXPECT_EQ(variable("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
}

}  // namespace

// The shell takes the two command lines the game gives it and refuses any other, naming the
// fault.

#include "platform/shell.h"

#include <gtest/gtest.h>

#include "platform/fatal.h"

namespace platform {
namespace {

class CountingTerminal : public Terminal {
  public:
    void clear() override { ++clears; }
    int clears = 0;
};

TEST(Shell, RunsTheGamesCommandsAndRefusesAnyOther) {
    CountingTerminal terminal;
    Shell shell(terminal, nullptr);
    shell.run("cd\\");
    EXPECT_EQ(terminal.clears, 0);
    shell.run("cls");
    EXPECT_EQ(terminal.clears, 1);
    for (const char* command : {"dir", "CLS", "cls ", "", "cd \\"}) {
        try {
            shell.run(command);
            ADD_FAILURE() << "'" << command << "' was run";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), "Unknown command") << command;
        }
    }
    EXPECT_EQ(terminal.clears, 1);
}

}  // namespace
}  // namespace platform

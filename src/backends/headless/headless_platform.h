#pragma once
// The whole platform of the headless machine: scripted keys, a virtual clock, a screen that is
// only a framebuffer, a speaker that only keeps time. The replay tool and the tests wire the
// game to it in the same way.

#include <functional>

#include "backends/headless/machine.h"
#include "platform/platform.h"

namespace platform::headless {

class HeadlessPlatform {
  public:
    // The store must outlive the platform.
    HeadlessPlatform(Script script, platform::FileStore& store);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    platform::Platform& platform() { return platform_; }
    platform::ScreenDevice& screen() { return screen_; }
    ReplayMachine& machine() { return machine_; }
    const ReplayMachine& machine() const { return machine_; }

    // Runs a program (the whole game, or one of its operations) through the fatal error stop
    // and gives its exit status; the replay's timeout gives its own.
    int run(const std::function<void()>& program);

  private:
    Script script_;
    platform::ScreenDevice screen_;
    ReplayMachine machine_;
    platform::InputDevice input_{machine_};
    platform::SoundDevice sound_{machine_, &machine_};
    platform::Clock clock_;
    platform::RandomSource random_;
    platform::FileService files_;
    platform::Shell shell_{machine_, &machine_};
    platform::Platform platform_{screen_, input_, sound_, clock_, random_, files_, shell_};
};

}  // namespace platform::headless

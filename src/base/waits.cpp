#include "base/waits.h"

namespace game {

using platform::Platform;

namespace {

constexpr auto kPause = platform::ElapsedTime::fromHundredths(30);

// Polls 1000 times, each result replacing the one before, so the keys typed ahead are thrown
// away; then polls until a key comes. The key read is discarded.
void waitForFreshKey(Platform& platform) {
    std::string key;
    for (int poll = 1; poll <= platform::kKeyWaitDrainPolls; ++poll) {
        key = platform.input.poll();
    }
    while (key.empty()) {
        key = platform.input.poll();
    }
}

}  // namespace

void waitKeyClearStrip(Platform& platform) {
    waitForFreshKey(platform);
    platform.screen.box(10, 300, 640, 350, 0, platform::BoxStyle::Filled);
}

void waitKeyClearScreen(Platform& platform) {
    waitForFreshKey(platform);
    platform.screen.clearScreen();
}

void pauseDiscardingKeys(double& start, double& now, std::string& key, Platform& platform) {
    start = platform.clock.secondsSinceMidnight();
    do {
        key = platform.input.poll();
        now = platform.clock.secondsSinceMidnight();
    } while (!platform.clock.exceeded(start, now, kPause));
}

}  // namespace game

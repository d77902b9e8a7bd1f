// The benchmark's typist: presses keys into the window that has the X focus at a steady rate, as
// a keyboard does, and asks the X server for nothing else while it types. It exists so that the
// X server's time per key measures what delivering a key to a window costs. A general tool such
// as `xdotool key` sends several requests of its own with every key (the keyboard's state, the
// focus, the keyboard map, a round trip to wait for each event), and the X server's work for
// those outweighs that of the key itself.
//
//   mecanografia-typist INTERVAL_MS KEY...
//
// Each KEY is an X keysym name (a, space, Return, period, Down...) of a key that types it with
// no modifier held. The keycodes are looked up once, before the first key; then each key is
// pressed at its own moment, one every INTERVAL_MS milliseconds from the start, held for half
// of that and released, each event sent through the X server's test extension and flushed at
// once. It ends after the last key's release has reached the server.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Sleeps until `moment` on the monotonic clock, so that the keys keep their rate however long
// sending each one took.
void sleepUntil(const timespec& moment) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &moment, nullptr) == EINTR) {
    }
}

timespec later(timespec moment, long nanoseconds) {
    moment.tv_nsec += nanoseconds;
    moment.tv_sec += moment.tv_nsec / 1'000'000'000;
    moment.tv_nsec %= 1'000'000'000;
    return moment;
}

int usage() {
    std::fprintf(stderr, "usage: mecanografia-typist INTERVAL_MS KEY...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    char* end = nullptr;
    const long intervalMs = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || intervalMs <= 0 || intervalMs > 60'000) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "mecanografia-typist: cannot open the X display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "mecanografia-typist: the X server has no test extension\n");
        return 1;
    }
    std::vector<KeyCode> codes;
    for (int i = 2; i < argc; ++i) {
        const KeySym symbol = XStringToKeysym(argv[i]);
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) {
            std::fprintf(stderr, "mecanografia-typist: no key types '%s'\n", argv[i]);
            return 1;
        }
        if (XkbKeycodeToKeysym(display, code, 0, 0) != symbol) {
            std::fprintf(stderr, "mecanografia-typist: '%s' needs a modifier held\n", argv[i]);
            return 1;
        }
        codes.push_back(code);
    }
    const long interval = intervalMs * 1'000'000;
    timespec moment{};
    clock_gettime(CLOCK_MONOTONIC, &moment);
    for (const KeyCode code : codes) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XFlush(display);
        sleepUntil(later(moment, interval / 2));
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
        moment = later(moment, interval);
        sleepUntil(moment);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

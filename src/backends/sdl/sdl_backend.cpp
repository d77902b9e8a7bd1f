#include "backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <malloc.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>

#include "backends/common/text_input.h"
#include "backends/posix/translation.h"
#include "backends/sdl/environment.h"
#include "backends/sdl/key_events.h"
#include "backends/sdl/quit_signals.h"
#include "backends/sdl/screenshot.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_video.h"
#include "platform/decimal_text.h"
#include "platform/fatal.h"

namespace platform::sdl {

namespace {

// Asking the window system for its events costs microseconds, far more than a poll may take
// when the game polls 1000 times in a row; events are fetched at most this often, and SDL's
// own queue is read at every poll. A poll after a new picture (the prompt of a wait that
// drains typed-ahead keys) fetches them whenever any are waiting, and a rest fetches them as it
// ends.
constexpr double kFetchIntervalSeconds = 0.00025;
// The longest rest where the window system's connection cannot be waited on with the request
// to quit (Wayland): Ctrl+C shows at most this late.
constexpr double kBlindRestSeconds = 0.05;

bool closesTheProgram(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace

SdlBackend::Library::Library() {
    // Without a display SDL would try its drivers one by one, and the libraries behind them
    // print errors of their own; one line of the game's says it better.
    const bool driverNamed = isSet("SDL_VIDEODRIVER");
    if (!driverNamed && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        throw WindowError(translated(
            "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"));
    }
    if (!driverNamed && !isSet("WAYLAND_DISPLAY")) {
        // Only X11 is there; an X server that cannot be reached is then the whole story.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // Ctrl+C is the backend's own (QuitSignals): SDL's handler would only be seen at the next
    // fetch of events, which a rest waiting for a key does not make.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const char* display = std::getenv("DISPLAY");
        throw WindowError(translated("cannot open the display %s (%s)",
                                     {display != nullptr ? display : "", SDL_GetError()}));
    }
    // SDL falls back to drivers that show nothing; the player would face a game that runs
    // unseen. They are used only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !driverNamed) {
        SDL_Quit();
        throw WindowError(translated(
            "no display to open the window on (SDL found only its %s video driver)", {driver}));
    }
    // The game takes nothing dropped on its window; turning these events off before the window
    // opens makes it refuse drops, and no event carries text that must be freed.
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
}

SdlBackend::Library::~Library() {
    // A device left behind to a stalled sound server would hold the shut-down of SDL's audio;
    // the program ends without it.
    if (!soundWasAbandoned()) {
        SDL_Quit();
    }
}

SdlBackend::SdlBackend(const ScreenDevice& screen)
    : quitSignals_(std::make_unique<QuitSignals>()),
      screen_(screen),
      video_(std::make_unique<SdlVideo>()),
      audio_(std::make_unique<SdlAudio>()),
      counterOrigin_(SDL_GetPerformanceCounter()),
      counterFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      eventDescriptor_(video_->eventDescriptor()),
      seenGeneration_(screen.generation()),
      // For measuring the start-up: one line when the first picture reaches the window.
      reportFirstFrame_(isSet("MECANOGRAFIA_REPORT_FIRST_FRAME")) {
    startEnvironment_.restore();
    SDL_StartTextInput();
}

SdlBackend::~SdlBackend() = default;

double SdlBackend::nowSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counterOrigin_) / counterFrequency_;
}

double SdlBackend::monotonicSeconds() {
    return nowSeconds();
}

void SdlBackend::noteDeadline(double seconds) {
    restPolicy_.noteDeadline(seconds);
}

void SdlBackend::pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) {
    if (quitSignals_->requested()) {
        throw ProgramExit{0};
    }
    const bool newPicture = screen_.generation() != seenGeneration_;
    seenGeneration_ = screen_.generation();
    const double start = nowSeconds();
    audio_->closeIfSilent(start);
    if ((newPicture && eventsMayWait()) || start - lastFetchSeconds_ >= kFetchIntervalSeconds) {
        fetchEvents();
        lastFetchSeconds_ = start;
    }
    typedText_.feed(keys);
    takeQueuedEvents(keys);
    const bool presented = video_->presentIfChanged(screen_);
    repliesRead_ = repliesRead_ || presented;
    if (presented && !startedUp_) {
        startedUp_ = true;
        returnStartUpMemory();
    }
    if (presented && reportFirstFrame_) {
        reportFirstFrame_ = false;
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(
            stderr, "mecanografia: first frame presented at %s\n",
            platform::fixedText(std::chrono::duration<double>(sinceEpoch).count(), 6).c_str());
    }
    // The time taken to present is not idle time.
    const double now = nowSeconds();
    const double until = restPolicy_.restUntil(now, newPicture, lastPollWasEmpty, keys);
    if (until > now) {
        // A picture held back to keep to one present a display frame must not wait longer,
        // nor a sound device that is due to close.
        rest(std::min({until - now + RestPolicy::kPastDeadlineSeconds,
                       video_->secondsUntilPresent(screen_), audio_->secondsUntilClose(now)}),
             keys);
    }
}

// What was needed only to start (the icon's screen, the libraries' own set-up) was freed, but
// the C library keeps freed memory below what is still used; the system takes it back now.
void SdlBackend::returnStartUpMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Where the connection can be looked at, a look costs far less than a fetch.
bool SdlBackend::eventsMayWait() const {
    return eventDescriptor_ < 0 || video_->eventsWaiting();
}

void SdlBackend::fetchEvents() {
    SDL_PumpEvents();
    eventsFetched_ = true;
    repliesRead_ = false;
}

// SDL's queue fills only when events are fetched: a poll that fetched none finds it as the
// last one left it, and skips the look.
void SdlBackend::takeQueuedEvents(KeyBuffer& keys) {
    if (!eventsFetched_) {
        return;
    }
    eventsFetched_ = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handleEvent(event, keys);
    }
}

// Any event ends a rest at once: a key, the window's, or the request to quit. A rest of
// infinite length waits for nothing else.
void SdlBackend::rest(double seconds, KeyBuffer& keys) {
    if (seconds <= 0) {
        return;
    }
    if (eventDescriptor_ >= 0) {
        // Waiting on the X server's connection itself costs one system call; SDL's own wait
        // fetches its events several times over on every call. Events read off the
        // connection already, with the replies to presenting or to a change of the window,
        // would not wake the wait, so they are taken first. A rest that ends with something
        // on the connection fetches it; one that ends at its time, or at the request to quit,
        // has nothing to fetch.
        if (repliesRead_ && video_->eventsWaiting()) {
            fetchEvents();
        }
        if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && !quitSignals_->requested()) {
            pollfd sources[2] = {{eventDescriptor_, POLLIN, 0},
                                 {quitSignals_->descriptor(), POLLIN, 0}};
            timespec timeout{};
            if (std::isfinite(seconds)) {
                const auto nanoseconds = static_cast<long long>(seconds * 1e9);
                timeout = {static_cast<time_t>(nanoseconds / 1'000'000'000),
                           static_cast<long>(nanoseconds % 1'000'000'000)};
            }
            if (ppoll(sources, 2, std::isfinite(seconds) ? &timeout : nullptr, nullptr) > 0 &&
                sources[0].revents != 0) {
                fetchEvents();
            }
        }
    } else {
        // SDL's own wait cannot watch for the request to quit, so it is never long.
        SDL_WaitEventTimeout(
            nullptr, static_cast<int>(std::ceil(std::min(seconds, kBlindRestSeconds) * 1000)));
        eventsFetched_ = true;
    }
    lastFetchSeconds_ = nowSeconds();
    takeQueuedEvents(keys);
}

// Pre-edit text of an input method (SDL_TEXTEDITING) is never a key: only committed text is.
void SdlBackend::handleEvent(const SDL_Event& event, KeyBuffer& keys) {
    if (closesTheProgram(event)) {
        throw ProgramExit{0};
    }
    switch (event.type) {
        case SDL_TEXTINPUT:
            takeText(event.text.text, keys);
            break;
        case SDL_KEYDOWN:
            if (takeWindowKey(event)) {
                break;
            }
            if (auto key = pollStringForKey(event.key.keysym.sym,
                                            (event.key.keysym.mod & KMOD_NUM) != 0)) {
                typedText_.addKey(std::move(*key), keys);
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        default:
            break;
    }
}

// SDL gives a long commit of an input method in pieces of up to kTextPieceBytes, each an event
// of its own: a full piece means that the next event goes on with the same text.
void SdlBackend::takeText(const char* utf8, KeyBuffer& keys) {
    constexpr std::size_t kTextPieceBytes = sizeof(SDL_TextInputEvent::text) - 1;
    constexpr std::size_t kLongestCharacterBytes = 4;
    const std::string typed = cp437KeysOfText(utf8);
    const bool continued = textContinues_;
    textContinues_ = std::strlen(utf8) + kLongestCharacterBytes > kTextPieceBytes;
    if (typed.size() == 1 && !continued && !textContinues_) {
        typedText_.addKey(typed, keys);
        return;
    }
    if (!continued) {
        textCutSaid_ = false;
    }
    if (!typedText_.addText(typed, keys) && !textCutSaid_) {
        textCutSaid_ = true;
        std::fprintf(stderr, "mecanografia: %s\n",
                     translated("the text typed at once was cut at %s characters",
                                {std::to_string(TypedText::kMostWaiting)})
                         .c_str());
    }
}

void SdlBackend::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            video_->invalidate();
            break;
        default:
            break;
    }
}

bool SdlBackend::takeWindowKey(const SDL_Event& event) {
    const std::optional<WindowAction> action =
        windowActionForKey(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
    if (!action) {
        return false;
    }
    switch (*action) {
        case WindowAction::ToggleFullscreen:
            video_->toggleFullscreen();
            repliesRead_ = true;
            break;
        case WindowAction::SaveScreenshot:
            takeScreenshot();
            break;
        case WindowAction::None:
            break;
    }
    return true;
}

void SdlBackend::takeScreenshot() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    try {
        const std::filesystem::path file =
            saveScreenshot(screen_, std::filesystem::current_path(), local);
        std::fprintf(stderr, "mecanografia: %s\n",
                     translated("screenshot saved as %s", {file.string()}).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mecanografia: %s\n",
                     translated("no screenshot: %s", {error.what()}).c_str());
    }
}

void SdlBackend::setWindowIcon(int size, const std::vector<std::uint8_t>& pixels) {
    video_->setIcon(size, pixels);
}

void SdlBackend::enqueue(double freqHz, double durationSeconds) {
    audio_->enqueue(freqHz, durationSeconds, nowSeconds());
}

int SdlBackend::pendingTones() {
    return audio_->pendingTones(nowSeconds());
}

void SdlBackend::waitUntilPendingAtMost(int count) {
    while (audio_->pendingTones(nowSeconds()) > count) {
        if (quitSignals_->requested()) {
            throw ProgramExit{0};
        }
        // A device that has been lost ends the wait: its tones will never be played.
        audio_->closeIfSilent(nowSeconds());
        fetchEvents();
        // Only the window's own events are taken here; key events stay queued behind them.
        SDL_Event event;
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
            throw ProgramExit{0};
        }
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
            if (closesTheProgram(event)) {
                throw ProgramExit{0};
            }
            handleWindowEvent(event);
        }
        repliesRead_ = video_->presentIfChanged(screen_) || repliesRead_;
        SDL_Delay(1);
    }
}

}  // namespace platform::sdl

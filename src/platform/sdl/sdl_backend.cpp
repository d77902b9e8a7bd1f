#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <string>

#include "platform/fatal.h"
#include "platform/sdl/key_events.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/text_input.h"

namespace platform::sdl {

namespace {

// A game that polls with nothing to do for longer than this is waiting for the player, and
// its polls may rest. Shorter runs, such as the 1000 polls that drain typed-ahead keys after
// a prompt, stay at full speed.
constexpr double kRestAfterSeconds = 0.005;
constexpr int kRestMilliseconds = 1;
// Asking the window system for its events costs microseconds, far more than a poll may take
// when the game polls 1000 times in a row; events are fetched at most this often, and SDL's
// own queue is read at every poll. A poll after a pause in polling, or after a new picture
// (the prompt of a wait that drains typed-ahead keys), always fetches them.
constexpr double kFetchIntervalSeconds = 0.00025;

bool closesTheProgram(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

void handleWindowEvent(const SDL_Event& event, SdlVideo& video) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            video.invalidate();
            break;
        default:
            break;
    }
}

// Pre-edit text of an input method (SDL_TEXTEDITING) is never a key: only committed text is.
void handleEvent(const SDL_Event& event, KeyBuffer& keys, SdlVideo& video) {
    if (closesTheProgram(event)) {
        throw ProgramExit{0};
    }
    switch (event.type) {
        case SDL_TEXTINPUT:
            // A key typed into a full buffer is lost, as on the PC.
            for (const char code : cp437KeysOfText(event.text.text)) {
                keys.push(std::string(1, code));
            }
            break;
        case SDL_KEYDOWN:
            if (auto key = pollStringForKey(event.key.keysym.sym,
                                            (event.key.keysym.mod & KMOD_NUM) != 0)) {
                keys.push(std::move(*key));
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event, video);
            break;
        default:
            break;
    }
}

}  // namespace

SdlBackend::Library::Library() {
    const std::string noDisplay = "no display found (is DISPLAY or WAYLAND_DISPLAY set?): ";
    // SDL turns Ctrl+C in the terminal into SDL_QUIT, which ends the game normally.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw WindowError(noDisplay + SDL_GetError());
    }
    // Without a display SDL falls back to drivers that show nothing; the player would face a
    // game that runs unseen. They are used only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") &&
        SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
        SDL_Quit();
        throw WindowError(noDisplay + "SDL found only its " + driver + " video driver");
    }
    // The game takes nothing dropped on its window; turning these events off before the window
    // opens makes it refuse drops, and no event carries text that must be freed.
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
}

SdlBackend::Library::~Library() {
    SDL_Quit();
}

SdlBackend::SdlBackend(const ScreenDevice& screen)
    : screen_(screen),
      video_(std::make_unique<SdlVideo>()),
      audio_(std::make_unique<SdlAudio>()),
      counterOrigin_(SDL_GetPerformanceCounter()),
      counterFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      idleGeneration_(screen.generation()) {
    SDL_StartTextInput();
}

SdlBackend::~SdlBackend() = default;

double SdlBackend::monotonicSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter() - counterOrigin_) / counterFrequency_;
}

void SdlBackend::pumpEvents(KeyBuffer& keys, bool lastPollWasEmpty) {
    const double start = monotonicSeconds();
    if (start - lastFetchSeconds_ >= kFetchIntervalSeconds ||
        screen_.generation() != idleGeneration_) {
        SDL_PumpEvents();
        lastFetchSeconds_ = start;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handleEvent(event, keys, *video_);
    }
    video_->presentIfChanged(screen_);

    // A key found, a key waiting or a new picture means the game is busy: the idle run
    // starts again. Time spent presenting is not idle time.
    const double now = monotonicSeconds();
    if (!lastPollWasEmpty || !keys.empty() || screen_.generation() != idleGeneration_) {
        idleSinceSeconds_ = now;
        idleGeneration_ = screen_.generation();
        return;
    }
    if (now - idleSinceSeconds_ > kRestAfterSeconds &&
        SDL_WaitEventTimeout(&event, kRestMilliseconds) != 0) {
        handleEvent(event, keys, *video_);
    }
}

void SdlBackend::enqueue(double freqHz, double durationSeconds) {
    audio_->enqueue(freqHz, durationSeconds);
}

int SdlBackend::pendingTones() {
    return audio_->pendingTones();
}

void SdlBackend::waitUntilPendingAtMost(int count) {
    while (audio_->pendingTones() > count) {
        SDL_PumpEvents();
        // Only the window's own events are taken here; key events stay queued behind them.
        SDL_Event event;
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
            throw ProgramExit{0};
        }
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
            if (closesTheProgram(event)) {
                throw ProgramExit{0};
            }
            handleWindowEvent(event, *video_);
        }
        video_->presentIfChanged(screen_);
        SDL_Delay(1);
    }
}

}  // namespace platform::sdl

#include "platform/sdl/sdl_video.h"

#include <cstdio>
#include <string>

#include "platform/fatal.h"
#include "platform/posix/translation.h"
#include "platform/sdl/picture_geometry.h"
#include "platform/sdl/window_error.h"
#include "platform/sdl/x11_connection.h"
#include "platform/shared/utf8.h"

namespace platform::sdl {

namespace {

// The window system takes the title in UTF-8, the encoding of the source.
constexpr const char* kTitle = "Curso de mecanografía";
constexpr int kDefaultRefreshHz = 60;
constexpr double kNothingToPresentSeconds = 1e9;

// UTF-8 text of Latin-1 characters only, such as the title, in Latin-1.
std::string latin1Of(std::string_view utf8) {
    std::string text;
    for (const char32_t code : decodeUtf8(utf8).value_or(U"")) {
        text += static_cast<char>(code);
    }
    return text;
}

// The text, translated, with SDL's reason for "%s".
WindowError windowError(const char* what) {
    return WindowError(translated(what, {SDL_GetError()}));
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        // Wayland, for one, has no window surface for the software renderer to draw on.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    return renderer;
}

}  // namespace

SdlVideo::SdlVideo() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The game's polls present the pictures; a present that waited for the display would slow
    // every poll down to the display's rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Else SDL would put the software renderer's picture on the screen through a graphics
    // driver of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = initialWindowScale(usable.w, usable.h);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth * scale, kPictureHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        throw windowError("cannot open the window: %s");
    }
    setLatin1WindowName(window_, latin1Of(kTitle));
    // Smaller, the 640 x 480 mode would lose whole rows of pixels, and its text would misread.
    SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
    renderer_ = createRenderer(window_);
    if (renderer_ == nullptr) {
        const WindowError error = windowError("cannot draw in the window: %s");
        SDL_DestroyWindow(window_);
        throw error;
    }

    SDL_DisplayMode displayMode{};
    int refreshHz = kDefaultRefreshHz;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &displayMode) == 0 &&
        displayMode.refresh_rate > 0) {
        refreshHz = displayMode.refresh_rate;
    }
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    counterFrequency_ = static_cast<double>(frequency);
    framePeriodTicks_ = frequency / static_cast<std::uint64_t>(refreshHz);
}

SdlVideo::~SdlVideo() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void SdlVideo::fitTexture(int width, int height) {
    if (texture_ != nullptr && width == textureWidth_ && height == textureHeight_) {
        return;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr) {
        // Nothing more can be shown, not even the fatal error stop's message: the program
        // ends here, between two polls, so never in the middle of writing a file.
        std::fprintf(stderr, "mecanografia: %s\n",
                     translated("cannot make the %s x %s picture: %s",
                                {std::to_string(width), std::to_string(height), SDL_GetError()})
                         .c_str());
        throw ProgramExit{kFatalErrorStatus};
    }
    textureWidth_ = width;
    textureHeight_ = height;
}

void SdlVideo::uploadPicture(const ScreenDevice& screen) {
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &locked, &pitch) != 0) {
        return;
    }
    convertFrame(screen, argbOfColour_, static_cast<std::uint8_t*>(locked), pitch);
    SDL_UnlockTexture(texture_);
}

bool SdlVideo::waitsForPresent(const ScreenDevice& screen) const {
    return stale_ || screen.generation() != presentedGeneration_;
}

double SdlVideo::secondsUntilPresent(const ScreenDevice& screen) const {
    if (!waitsForPresent(screen)) {
        return kNothingToPresentSeconds;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t due = lastPresentTicks_ + framePeriodTicks_;
    return lastPresentTicks_ == 0 || now >= due
               ? 0
               : static_cast<double>(due - now) / counterFrequency_;
}

bool SdlVideo::presentIfChanged(const ScreenDevice& screen) {
    if (!waitsForPresent(screen)) {
        return false;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastPresentTicks_ != 0 && now - lastPresentTicks_ < framePeriodTicks_) {
        return false;
    }
    fitTexture(screen.width(), screen.height());
    uploadPicture(screen);

    // In pixels, not in the window's points, so a high-DPI display gets a sharp picture.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PixelRect picture = pictureRect(outputWidth, outputHeight);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    // Every pixel of the window is drawn: the picture, then the black bars around it, which
    // costs less than clearing the whole window first.
    const SDL_Rect bars[] = {
        {0, 0, outputWidth, target.y},
        {0, target.y + target.h, outputWidth, outputHeight - target.y - target.h},
        {0, target.y, target.x, target.h},
        {target.x + target.w, target.y, outputWidth - target.x - target.w, target.h},
    };
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer_, bars, 4);
    SDL_RenderPresent(renderer_);

    presentedGeneration_ = screen.generation();
    stale_ = false;
    lastPresentTicks_ = now;
    return true;
}

void SdlVideo::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        const std::string message =
            fullscreen ? translated("cannot switch back to the window: %s", {SDL_GetError()})
                       : translated("cannot switch to fullscreen: %s", {SDL_GetError()});
        std::fprintf(stderr, "mecanografia: %s\n", message.c_str());
    }
    invalidate();
}

void SdlVideo::setIcon(int size, const std::vector<std::uint8_t>& pixels) {
    if (size <= 0 || pixels.size() != static_cast<std::size_t>(size) * size) {
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) {
        return;  // the window keeps the window system's own icon
    }
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * icon->pitch);
        for (int x = 0; x < size; ++x) {
            row[x] = argbOfColour_[pixels[static_cast<std::size_t>(y) * size + x] & 0x0F];
        }
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

int SdlVideo::eventDescriptor() const {
    return x11ConnectionDescriptor(window_);
}

}  // namespace platform::sdl

#include "platform/sdl/sdl_video.h"

#include <string>

#include "platform/fatal.h"
#include "platform/palette.h"
#include "platform/sdl/picture_geometry.h"
#include "platform/sdl/window_error.h"

namespace platform::sdl {

namespace {

// "Curso de mecanografía" in UTF-8.
constexpr const char* kTitle =
    "Curso de mecanograf\xC3\xAD"
    "a";
constexpr int kDefaultRefreshHz = 60;

WindowError windowError(const char* what) {
    return WindowError(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

SdlVideo::SdlVideo() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The game's polls present the pictures; a present that waited for the display would slow
    // every poll down to the display's rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");

    SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = initialWindowScale(usable.w, usable.h);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureWidth * scale, kPictureHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        throw windowError("cannot open the window");
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        const WindowError error = windowError("cannot draw in the window");
        SDL_DestroyWindow(window_);
        throw error;
    }

    SDL_DisplayMode displayMode{};
    int refreshHz = kDefaultRefreshHz;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &displayMode) == 0 &&
        displayMode.refresh_rate > 0) {
        refreshHz = displayMode.refresh_rate;
    }
    framePeriodTicks_ = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(refreshHz);

    for (std::size_t colour = 0; colour < argbOfColour_.size(); ++colour) {
        const Rgb rgb = kVgaPalette[colour];
        argbOfColour_[colour] = 0xFF000000u | (std::uint32_t{rgb.red} << 16) |
                                (std::uint32_t{rgb.green} << 8) | rgb.blue;
    }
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
        // The window is open, so this is a failure of a running service, not of the start-up.
        throw FatalError(std::string("Cannot make the picture: ") + SDL_GetError());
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
    const std::uint8_t* source = screen.pixels().data();
    auto* row = static_cast<std::uint8_t*>(locked);
    for (int y = 0; y < screen.height(); ++y, row += pitch) {
        auto* target = reinterpret_cast<std::uint32_t*>(row);
        for (int x = 0; x < screen.width(); ++x) {
            target[x] = argbOfColour_[*source++ & 0x0F];
        }
    }
    SDL_UnlockTexture(texture_);
}

void SdlVideo::presentIfChanged(const ScreenDevice& screen) {
    if (!stale_ && screen.generation() == presentedGeneration_) {
        return;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastPresentTicks_ != 0 && now - lastPresentTicks_ < framePeriodTicks_) {
        return;
    }
    fitTexture(screen.width(), screen.height());
    uploadPicture(screen);

    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PixelRect picture = pictureRect(outputWidth, outputHeight);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);

    presentedGeneration_ = screen.generation();
    stale_ = false;
    lastPresentTicks_ = now;
}

}  // namespace platform::sdl

/*
 * Produces a window's pixels in two ways, read from the X server through Xlib or computed from a
 * palette picture, in one layout so that a test can compare them with ==.
 */
#include "support/window_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "backends/sdl/picture_geometry.h"
#include "platform/palette.h"

namespace desktop {

namespace {

// A window that cannot be read is a failed read, not the end of the test program.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// For each of `target` pixels, the source pixel under its centre, in 16.16 fixed point.
std::vector<int> centreSamples(int source, int target) {
    std::vector<int> samples;
    // Worked in 64 bits so that the shift cannot overflow; target must be above 0. With source 320
    // and target 640 the step is 32768, half a pixel: targets 0 and 1 take source 0, target 2
    // takes 1, and target 639 takes 319.
    const std::uint64_t step = (static_cast<std::uint64_t>(source) << 16) / target;
    for (int at = 0; at < target; ++at) {
        samples.push_back(
            static_cast<int>((step / 2 + step * static_cast<std::uint64_t>(at)) >> 16));
    }
    return samples;
}

}  // namespace

std::optional<WindowImage> readWindowImage(const std::string& display, const std::string& window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return std::nullopt;
    }
    // Xlib's default handler exits the process on an error such as a window already gone. This one
    // holds for the whole process and stays set afterwards.
    XSetErrorHandler(ignoreError);
    // Base 0 accepts decimal and 0x forms; text that is no number gives 0, which is no window, so
    // the result is nullopt.
    const Window id = std::strtoul(window.c_str(), nullptr, 0);
    std::optional<WindowImage> image;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection, id, &attributes) != 0) {
        XImage* read = XGetImage(connection, id, 0, 0, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (read != nullptr) {
            image = WindowImage{attributes.width, attributes.height, {}};
            for (int y = 0; y < attributes.height; ++y) {
                for (int x = 0; x < attributes.width; ++x) {
                    // The mask drops bits above the colour, so 0xFF102030 equals the 0x102030
                    // computed by windowShowing().
                    image->pixels.push_back(static_cast<std::uint32_t>(XGetPixel(read, x, y)) &
                                            0xFFFFFFu);
                }
            }
            XDestroyImage(read);
        }
    }
    XCloseDisplay(connection);
    return image;
}

WindowImage windowShowing(const test_support::PalettePicture& screen, int width, int height) {
    WindowImage image{width, height,
                      std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0)};
    const platform::sdl::PixelRect picture = platform::sdl::pictureRect(width, height);
    if (screen.width <= 0 || picture.width <= 0) {
        return image;
    }
    const std::vector<int> columns = centreSamples(screen.width, picture.width);
    const std::vector<int> rows = centreSamples(screen.height, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const platform::Rgb rgb =
                platform::kVgaPalette[screen.pixel(columns[x], rows[y]) & 0x0F];
            // Pixels outside the picture keep their initial black. With the picture at x 80, y 0
            // in a window 800 wide, its second row starts at index 880.
            image.pixels[static_cast<std::size_t>(picture.y + y) * width + picture.x + x] =
                (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) | rgb.blue;
        }
    }
    return image;
}

}  // namespace desktop

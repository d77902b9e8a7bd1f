// The course's keyboard picture: the faces in their fingers' colours with the labels kept, the
// extra legends, the keys of the next character lit and given back, the line that names the
// fingers, and the Latin American accent on the game's own picture.

#include "course/finger_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/png/png_writer.h"
#include "base/game_state.h"
#include "keyboard/key_faces.h"
#include "keyboard/keyboard_picture.h"
#include "platform/cp437_text.h"
#include "platform/screen.h"
#include "platform/utf8.h"

namespace course {
namespace {

using platform::operator""_cp437;

constexpr Layout kLayouts[] = {Layout::Spain, Layout::LatinAmerica};

platform::ScreenDevice mode12() {
    platform::ScreenDevice screen;
    screen.setMode(platform::ScreenMode::Mode12);
    return screen;
}

// Drawn from a default GameState, this is the baseline that the course's picture is compared with,
// pixel by pixel.
platform::ScreenDevice gamePicture() {
    platform::ScreenDevice screen = mode12();
    game::GameState state;
    keyboard::drawKeyboardPicture(state, screen);
    return screen;
}

platform::ScreenDevice coursePicture(Layout layout) {
    platform::ScreenDevice screen = mode12();
    drawCourseKeyboard(layout, screen);
    return screen;
}

// Both edges of a face belong to it, hence the <= in the loops. A key can have more than one
// rectangle, and visit is called for the pixels of each.
template <typename Visit>
void forEachFacePixel(const PhysicalKey& key, Visit visit) {
    for (const FaceRect& face : faceRectsOf(key)) {
        for (int y = face.top; y <= face.bottom; ++y) {
            for (int x = face.left; x <= face.right; ++x) {
                visit(x, y);
            }
        }
    }
}

// Uses the same inclusive edges as forEachFacePixel and gives null for a point between or outside
// the faces. The tests compare the result by address, so keysOf must refer to the same lasting
// table on each call; keys built anew for each call would leave this pointer dangling.
const PhysicalKey* keyAt(Layout layout, int x, int y) {
    for (const PhysicalKey& key : keysOf(layout)) {
        for (const FaceRect& face : faceRectsOf(key)) {
            if (x >= face.left && x <= face.right && y >= face.top && y <= face.bottom) {
                return &key;
            }
        }
    }
    return nullptr;
}

// The pixels that differ between two pictures.
std::vector<std::pair<int, int>> changed(const platform::ScreenDevice& before,
                                         const platform::ScreenDevice& after) {
    // The bounds come from the first picture alone, so both must be in the same screen mode.
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                points.emplace_back(x, y);
            }
        }
    }
    return points;
}

TEST(FingerGuide, ZoneColoursAreDistinctAndNeverTheLitOrOutlineColour) {
    const int zones[] = {kPinkyColour, kRingColour, kMiddleColour, kIndexColour, kThumbColour};
    for (std::size_t a = 0; a < std::size(zones); ++a) {
        // A finger colour equal to the lit one would make lighting a key invisible. One equal to
        // the label colour would swallow the label, and the tests below could no longer tell label
        // pixels from face pixels.
        EXPECT_NE(zones[a], kLitColour);
        EXPECT_NE(zones[a], 14);
        EXPECT_NE(zones[a], keyboard::kKeyLabelColour);
        for (std::size_t b = a + 1; b < std::size(zones); ++b) {
            EXPECT_NE(zones[a], zones[b]);
        }
    }
    EXPECT_NE(kLitColour, 14);
}

// Every face pixel of the game's picture takes its finger's colour, each label pixel stays, and
// the only pixels added in the labels' colour are the extra legends and the accent's stroke.
// The pictures are written into the build folder for a person to look at.
TEST(FingerGuide, FacesTakeTheirFingersColoursAndKeepTheirLabels) {
    const platform::ScreenDevice game = gamePicture();
    for (const Layout layout : kLayouts) {
        SCOPED_TRACE(static_cast<int>(layout));
        const platform::ScreenDevice course = coursePicture(layout);
        // Both layouts must type á, as the result is used unchecked. Its first press is the accent
        // key, before the a. The optional ends with this statement, but the reference stays good
        // because the press only points to the key, and the address comparison below needs that to
        // be the very object that keysOf lists.
        const PhysicalKey& acute = *typingOf(layout, "á"_cp437[0])->presses.front().key;
        for (const PhysicalKey& key : keysOf(layout)) {
            int added = 0;
            // The game's picture decides what a label pixel is. A pixel that has the label colour
            // only in the course's picture is counted as added, and any other must have the
            // finger's colour.
            forEachFacePixel(key, [&](int x, int y) {
                if (game.pixel(x, y) == keyboard::kKeyLabelColour) {
                    EXPECT_EQ(course.pixel(x, y), keyboard::kKeyLabelColour) << x << "," << y;
                } else if (course.pixel(x, y) == keyboard::kKeyLabelColour) {
                    ++added;
                } else {
                    EXPECT_EQ(course.pixel(x, y), zoneColour(key.finger)) << x << "," << y;
                }
            });
            // This checks both directions: a key with an extra legend, or the accent key, must
            // gain label pixels, and any other key must gain none.
            EXPECT_EQ(added > 0, !key.extraLegend.empty() || &key == &acute)
                << key.left << "," << key.top;
        }
        // Outside the faces, the separators and the rest of the screen stay.
        for (const auto& [x, y] : changed(game, course)) {
            ASSERT_NE(keyAt(layout, x, y), nullptr) << x << "," << y;
        }
        const std::string name = layout == Layout::Spain ? "es" : "latam";
        platform::writePalettePng(
            std::filesystem::path(BINARY_DIR) / ("course-keyboard-" + name + ".png"),
            course.width(), course.height(), course.pixels());
    }
    // A sample of faces away from their labels: letters, control keys and Enter's lower part.
    const platform::ScreenDevice spain = coursePicture(Layout::Spain);
    // The loop above takes the expected colour from key.finger, so it would agree with a wrong
    // finger in the key table. These fixed points do not depend on that table.
    const std::tuple<int, int, int> samples[] = {
        {134, 168, kPinkyColour}, {166, 168, kRingColour},  {198, 168, kMiddleColour},
        {230, 168, kIndexColour}, {171, 232, kThumbColour}, {91, 136, kPinkyColour},
        {530, 195, kPinkyColour}, {91, 104, kPinkyColour},  {294, 168, kIndexColour},
    };
    for (const auto& [x, y, colour] : samples) {
        EXPECT_EQ(spain.pixel(x, y), colour) << x << "," << y;
    }
}

TEST(FingerGuide, LightingChangesOnlyTheTypingsKeysAndUnlightingGivesThemBack) {
    struct Case {
        Layout layout;
        std::string_view character;
        std::size_t keys;  // the faces lit
    };
    // The counts are of different keys, not of presses. É is the accent, then shift with e: three
    // keys. Ü holds the left shift for the accent and again for u, four key pointers in all but
    // three keys. A line feed has no typing, so nothing is lit.
    const Case cases[] = {
        {Layout::Spain, "f", 1},        {Layout::Spain, "F", 2},
        {Layout::Spain, "É"_cp437, 3},  {Layout::LatinAmerica, "Ü"_cp437, 3},
        {Layout::LatinAmerica, "@", 2}, {Layout::Spain, "\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.character[0])));
        platform::ScreenDevice screen = coursePicture(c.layout);
        // A full copy, since lightKeys and unlightKeys draw into screen itself.
        const platform::ScreenDevice before = screen;
        const std::optional<Typing> typing = typingOf(c.layout, c.character[0]);
        ASSERT_EQ(typing.has_value(), c.keys > 0);
        if (!typing) {
            continue;
        }
        std::vector<const PhysicalKey*> lit;
        for (const Press& press : typing->presses) {
            for (const PhysicalKey* key : {press.key, press.heldKey}) {
                // heldKey is null for a press that needs no held key, as with f, and a shift held
                // for two presses must be counted once.
                if (key != nullptr && std::find(lit.begin(), lit.end(), key) == lit.end()) {
                    lit.push_back(key);
                }
            }
        }
        EXPECT_EQ(lit.size(), c.keys);
        lightKeys(*typing, screen);
        for (const auto& [x, y] : changed(before, screen)) {
            const PhysicalKey* key = keyAt(c.layout, x, y);
            // keyAt gives null between the faces, and null is not in lit, so a stray pixel on a
            // separator fails here too.
            ASSERT_NE(std::find(lit.begin(), lit.end(), key), lit.end()) << x << "," << y;
        }
        for (const PhysicalKey* key : lit) {
            // The loop above shows that nothing else changed; this one shows that the lit faces
            // changed completely, apart from their labels.
            forEachFacePixel(*key, [&](int x, int y) {
                if (before.pixel(x, y) == keyboard::kKeyLabelColour) {
                    EXPECT_EQ(screen.pixel(x, y), keyboard::kKeyLabelColour);
                } else {
                    EXPECT_EQ(screen.pixel(x, y), kLitColour) << x << "," << y;
                }
            });
        }
        unlightKeys(*typing, screen);
        EXPECT_TRUE(changed(before, screen).empty());
    }
}

TEST(FingerGuide, FingerLineNamesTheKeysAndFingers) {
    struct Case {
        Layout layout;
        std::string_view character;  // code page 437
        std::string_view line;       // UTF-8
    };
    // A single press names only its finger. A held key and its partner are joined by "y", and an
    // accent typed first is followed by "luego". When a sequence contains a press with a held key,
    // that press goes without fingers, as in É and ü. Space, comma and ¿ are spelled out in words,
    // and a character the layout cannot type, such as ç here, gives an empty line.
    const Case cases[] = {
        {Layout::Spain, "f", "f: índice izquierdo"},
        {Layout::Spain, "F",
         "F: mayúsculas derecha con el meñique derecho, y f con el índice "
         "izquierdo"},
        {Layout::LatinAmerica, "P",
         "P: mayúsculas izquierda con el meñique izquierdo, y p con "
         "el meñique derecho"},
        {Layout::Spain, "á"_cp437,
         "á: tilde con el meñique derecho, luego a con el meñique "
         "izquierdo"},
        {Layout::Spain, "É"_cp437, "É: tilde con el meñique derecho, luego mayúsculas derecha y e"},
        {Layout::LatinAmerica, "ü"_cp437,
         "ü: mayúsculas izquierda y tilde, luego u con el índice "
         "derecho"},
        {Layout::Spain, "@", "@: Alt Gr con el pulgar derecho, y 2 con el anular izquierdo"},
        {Layout::LatinAmerica, "@",
         "@: Alt Gr con el pulgar derecho, y q con el meñique "
         "izquierdo"},
        {Layout::Spain, " ", "espacio: pulgar"},
        {Layout::Spain, ",", "coma: corazón derecho"},
        {Layout::LatinAmerica, "¿"_cp437, "abre interrogación: meñique derecho"},
        {Layout::Spain, "?",
         "?: mayúsculas izquierda con el meñique izquierdo, y ' con el "
         "meñique derecho"},
        {Layout::Spain, "^",
         "^: mayúsculas izquierda y acento grave, luego espacio con el "
         "pulgar"},
        {Layout::LatinAmerica, "ç"_cp437, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::utf8OfCp437(fingerLine(c.layout, c.character[0])), c.line);
    }
    // Every character that a layout types fits the line under the keyboard.
    for (const Layout layout : kLayouts) {
        // The counter is an int because a char could not reach 256 and the loop would not end.
        for (int code = 1; code < 256; ++code) {
            const auto character = static_cast<char>(code);
            const std::string line = fingerLine(layout, character);
            EXPECT_EQ(line.empty(), !typingOf(layout, character).has_value()) << code;
            // The line is in code page 437, one byte to a character, so size() is also its width
            // in columns. In UTF-8 each accented letter would count twice.
            EXPECT_LE(line.size(), 78u) << code;
        }
    }
}

TEST(FingerGuide, LatinAmericanLegendsMarkOnlyTheAcuteKeyOnTheGamesPicture) {
    platform::ScreenDevice screen = gamePicture();
    const platform::ScreenDevice before = screen;
    showLatinAmericanLegends(screen);
    const std::vector<std::pair<int, int>> points = changed(before, screen);
    // With no changed pixels the loop below would check nothing and the test would pass.
    ASSERT_FALSE(points.empty());
    // The point has to lie on a face: a null here would equal what keyAt gives for changed pixels
    // off the keys.
    const PhysicalKey* rightOfP = keyAt(Layout::LatinAmerica, 458, 150);
    for (const auto& [x, y] : points) {
        EXPECT_EQ(keyAt(Layout::LatinAmerica, x, y), rightOfP) << x << "," << y;
        // Only bare face pixels may turn into label pixels, so the stroke must not touch the key's
        // own label. The game's picture has not been given finger colours, hence the plain face
        // colour.
        EXPECT_EQ(before.pixel(x, y), keyboard::kKeyFaceColour) << x << "," << y;
        EXPECT_EQ(screen.pixel(x, y), keyboard::kKeyLabelColour) << x << "," << y;
    }
}

}  // namespace
}  // namespace course

// The two layouts: every key's face lying exactly between the drawn picture's separators, the
// fingers and legends of a sample of keys, and how the characters that differ between the
// layouts are typed, dead keys, Shift and AltGr included.

#include "course/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_state.h"
#include "keyboard/key_faces.h"
#include "keyboard/keyboard_picture.h"
#include "platform/cp437_text.h"
#include "platform/screen.h"

namespace course {
namespace {

using platform::operator""_cp437;

// Checks the layouts' tables of keys against the keyboard that the game draws, and then uses the
// keys' faces to look up everything else. The first test draws the picture into a Mode 12 screen
// and compares each face with it pixel by pixel. The later tests name a key by a point on it,
// which key() and keyAt() turn into the key whose face holds that point, so a wrong face also
// shows up there as a wrong finger, legend or typing. Keys are compared by address, not by
// content.
constexpr Layout kLayouts[] = {Layout::Spain, Layout::LatinAmerica};

// The drawn keyboard's frame, which the faces fill inside.
constexpr int kFrameLeft = 90;
constexpr int kFrameTop = 103;
constexpr int kFrameRight = 540;
constexpr int kFrameBottom = 263;

// The mode is set before drawing, as the picture needs a 640 by 480 screen to land on. The game
// state is a freshly made one, so the picture is the keyboard as drawn at its defaults.
platform::ScreenDevice gamePicture() {
    platform::ScreenDevice screen;
    screen.setMode(platform::ScreenMode::Mode12);
    game::GameState state;
    keyboard::drawKeyboardPicture(state, screen);
    return screen;
}

// All four edges belong to the face. A face from 100 to 110 is therefore 11 pixels wide, which is
// why widths and heights below are the difference plus one.
bool inside(const FaceRect& face, int x, int y) {
    return x >= face.left && x <= face.right && y >= face.top && y <= face.bottom;
}

// The key whose face holds the point, or nullptr.
const PhysicalKey* keyAt(Layout layout, int x, int y) {
    // The address returned is that of the element itself, so keysOf must give the same lasting
    // objects on each call. The tests rely on this when they compare two lookups, or a lookup with
    // the key in a typing.
    for (const PhysicalKey& key : keysOf(layout)) {
        for (const FaceRect& face : faceRectsOf(key)) {
            if (inside(face, x, y)) {
                return &key;
            }
        }
    }
    // A point on a separator or off the keyboard ends here.
    return nullptr;
}

// Every pixel inside the frame that is not a separator or a label lies in exactly one face,
// and every pixel just outside a face is a separator or that key's own face again, so each
// face is the whole of its key and no more.
TEST(CourseLayout, FacesFillTheKeysBetweenThePicturesSeparators) {
    const platform::ScreenDevice screen = gamePicture();
    for (const Layout layout : kLayouts) {
        SCOPED_TRACE(static_cast<int>(layout));
        // One counter for each pixel, row after row: the point 100,120 is at 120 * 640 + 100 =
        // 76900. It starts from zero for each layout, as otherwise the second layout would count
        // its faces on top of the first's.
        std::vector<int> covered(640 * 480, 0);
        for (const PhysicalKey& key : keysOf(layout)) {
            const std::vector<FaceRect> faces = faceRectsOf(key);
            // A key can have more than one face, as Enter does. Where its faces touch there is no
            // separator between them, so the check around one face must accept pixels of the
            // other.
            const auto ownFace = [&](int x, int y) {
                for (const FaceRect& face : faces) {
                    if (inside(face, x, y)) {
                        return true;
                    }
                }
                return false;
            };
            for (const FaceRect& face : faces) {
                SCOPED_TRACE(std::to_string(face.left) + "," + std::to_string(face.top));
                for (int y = face.top; y <= face.bottom; ++y) {
                    for (int x = face.left; x <= face.right; ++x) {
                        ++covered[static_cast<std::size_t>(y * 640 + x)];
                    }
                }
                // Walks the face grown by one pixel on each side. The inner pixels are skipped by
                // the test below, which leaves just the ring around the face, corners included.
                for (int y = face.top - 1; y <= face.bottom + 1; ++y) {
                    for (int x = face.left - 1; x <= face.right + 1; ++x) {
                        if (!inside(face, x, y) && !ownFace(x, y)) {
                            ASSERT_EQ(screen.pixel(x, y), keyboard::kKeyLabelColour)
                                << x << "," << y;
                        }
                    }
                }
                // A separator across the face would fill one of its rows or columns.
                for (int y = face.top; y <= face.bottom; ++y) {
                    int separator = 0;
                    for (int x = face.left; x <= face.right; ++x) {
                        // Labels have the same colour as separators, so a single pixel can't tell
                        // them apart. Only a run over the whole width can: in a row of 11 pixels,
                        // 10 of this colour pass as part of a label and 11 fail.
                        separator += screen.pixel(x, y) == keyboard::kKeyLabelColour;
                    }
                    EXPECT_LT(separator, face.right - face.left + 1) << "row " << y;
                }
                for (int x = face.left; x <= face.right; ++x) {
                    int separator = 0;
                    for (int y = face.top; y <= face.bottom; ++y) {
                        separator += screen.pixel(x, y) == keyboard::kKeyLabelColour;
                    }
                    EXPECT_LT(separator, face.bottom - face.top + 1) << "column " << x;
                }
            }
        }
        // Both loops stay off the frame's own lines, covering x from 91 to 539 and y from 104 to
        // 262.
        for (int y = kFrameTop + 1; y < kFrameBottom; ++y) {
            for (int x = kFrameLeft + 1; x < kFrameRight; ++x) {
                const int count = covered[static_cast<std::size_t>(y * 640 + x)];
                if (screen.pixel(x, y) != keyboard::kKeyLabelColour) {
                    // A count of 0 is a gap that no key claims, and 2 is an overlap of two faces.
                    ASSERT_EQ(count, 1) << x << "," << y;
                } else {
                    // Here 0 is a separator and 1 a label drawn on a face, so both are right, but
                    // an overlap is still an error.
                    ASSERT_LE(count, 1) << x << "," << y;
                }
            }
        }
    }
}

// Points on the picture's keys, in the middle of each.
struct Point {
    int x;
    int y;
};
// The same points serve both layouts. Keys whose character differs between them are therefore
// named by their place, such as kRightOfP, and only the expected values change with the layout.
constexpr Point kFirstOfRow1{100, 120};
constexpr Point k1{130, 120}, k2{164, 120}, k3{195, 120}, k5{258, 120}, k6{290, 120}, k8{354, 120},
    k0{418, 120}, kRightOf0{450, 120}, kSecondRightOf0{482, 120}, kBackspace{519, 120};
constexpr Point kTab{106, 150}, kQ{138, 150}, kE{202, 150}, kRightOfP{458, 150},
    kSecondRightOfP{490, 150};
// Two points for one key, one on each part of Enter, so that a lookup can be tried in both of its
// rows.
constexpr Point kEnterTop{520, 150}, kEnterBottom{527, 190};
constexpr Point kCaps{110, 183}, kA{149, 183}, kS{181, 183}, kD{213, 183}, kF{245, 183},
    kJ{341, 183}, kEnye{437, 183}, kRightOfEnye{469, 183}, kSecondRightOfEnye{499, 183};
constexpr Point kLeftShift{100, 215}, kLess{125, 215}, kZ{156, 215}, kComma{380, 215},
    kPeriod{412, 215}, kMinus{444, 215}, kRightShift{500, 215};
constexpr Point kRow5First{110, 247}, kRow5Second{150, 247}, kSpace{300, 247}, kAltGr{480, 247},
    kRow5Last{520, 247};

const PhysicalKey* key(Layout layout, Point point) {
    return keyAt(layout, point.x, point.y);
}

TEST(CourseLayout, FingersFollowTouchTyping) {
    using enum Finger;
    // One table for both layouts: the finger depends on where the key lies, not on what it types.
    // A new row must hold for Spain and Latin America alike.
    const std::pair<Point, Finger> cases[] = {
        {kFirstOfRow1, LeftPinky},
        {k1, LeftPinky},
        {k2, LeftRing},
        {k3, LeftMiddle},
        {k5, LeftIndex},
        {k6, RightIndex},
        {k8, RightMiddle},
        {k0, RightPinky},
        {kSecondRightOf0, RightPinky},
        {kBackspace, RightPinky},
        {kTab, LeftPinky},
        {kQ, LeftPinky},
        {kRightOfP, RightPinky},
        {kEnterTop, RightPinky},
        {kEnterBottom, RightPinky},
        {kCaps, LeftPinky},
        {kS, LeftRing},
        {kD, LeftMiddle},
        {kF, LeftIndex},
        {kJ, RightIndex},
        {kEnye, RightPinky},
        {kSecondRightOfEnye, RightPinky},
        {kLeftShift, LeftPinky},
        {kLess, LeftPinky},
        {kZ, LeftPinky},
        {kComma, RightMiddle},
        {kPeriod, RightRing},
        {kMinus, RightPinky},
        {kRightShift, RightPinky},
        {kRow5First, LeftPinky},
        {kRow5Second, Thumb},
        {kSpace, Thumb},
        {kAltGr, Thumb},
        {kRow5Last, RightPinky},
    };
    for (const Layout layout : kLayouts) {
        for (const auto& [point, finger] : cases) {
            const PhysicalKey* found = key(layout, point);
            // Must stop the test here, since the next line reads through the pointer.
            ASSERT_NE(found, nullptr) << point.x << "," << point.y;
            EXPECT_EQ(found->finger, finger) << point.x << "," << point.y;
        }
    }
    // Enter's two parts are one key.
    EXPECT_EQ(key(Layout::Spain, kEnterTop), key(Layout::Spain, kEnterBottom));
    // Enter counts once in this number; listing its parts as two keys would make it 60.
    EXPECT_EQ(keysOf(Layout::Spain).size(), 59u);
}

TEST(CourseLayout, ExtraLegendsAreTheKeysTheGamesPictureLeavesBlank) {
    struct Case {
        Layout layout;
        Point point;
        std::string_view legend;
    };
    // Legends outside ASCII are converted to code page 437, while the plain ones have the same
    // bytes in both encodings. An empty legend is expected both where the key needs no extra text
    // and where its accent is drawn as a stroke.
    const Case cases[] = {
        {Layout::Spain, kFirstOfRow1, "º"_cp437},
        {Layout::Spain, kRightOfP, "`"},
        {Layout::Spain, kSecondRightOfP, "+"},
        {Layout::Spain, kRightOfEnye, ""},  // the accent, drawn as a stroke
        {Layout::Spain, kSecondRightOfEnye, "ç"_cp437},
        {Layout::Spain, kLess, "<"},
        {Layout::Spain, kF, ""},
        {Layout::Spain, kRightOf0, ""},
        {Layout::LatinAmerica, kFirstOfRow1, "|"},
        {Layout::LatinAmerica, kRightOfP, ""},  // the accent, drawn as a stroke
        {Layout::LatinAmerica, kSecondRightOfP, "+"},
        {Layout::LatinAmerica, kRightOfEnye, "{"},
        {Layout::LatinAmerica, kSecondRightOfEnye, "}"},
        {Layout::LatinAmerica, kLess, "<"},
        {Layout::LatinAmerica, kSecondRightOf0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key(c.layout, c.point)->extraLegend, c.legend) << c.point.x << "," << c.point.y;
    }
}

TEST(CourseLayout, NamesAreTheScreensText) {
    EXPECT_EQ(layoutName(Layout::Spain), "España"_cp437);
    EXPECT_EQ(layoutName(Layout::LatinAmerica), "Latinoamérica"_cp437);
    // Finger names are compared with plain literals, without the code page 437 conversion that the
    // layout names above have.
    EXPECT_EQ(fingerName(Finger::LeftMiddle), "corazón izquierdo");
    EXPECT_EQ(fingerName(Finger::RightPinky), "meñique derecho");
}

constexpr std::optional<Point> kNoKey = std::nullopt;

// The defaults describe a bare key, so {kF} is enough for "f". When something is held, both held
// and heldKey are given, as in {kF, kShift, kRightShift} for "F".
struct ExpectedPress {
    Point key;
    Held held = Held::Nothing;
    std::optional<Point> heldKey = kNoKey;
};

struct TypingCase {
    Layout layout;
    std::string_view character;          // code page 437
    std::vector<ExpectedPress> presses;  // none: no key gives it
};

constexpr Layout kEs = Layout::Spain;
constexpr Layout kLa = Layout::LatinAmerica;
constexpr Held kShift = Held::Shift;
constexpr Held kAltGrHeld = Held::AltGr;

TEST(CourseLayout, TypingOfEachCharacter) {
    // The braces after the character hold its presses in order. Spain's "á" is the dead key and
    // then A, two presses, while "@" is one press with AltGr held. In "Ü" both presses have Shift,
    // once for the dead key's upper sign and once for the capital. Spain's "^" ends with the space
    // bar, which turns the waiting dead key into the sign itself.
    const TypingCase cases[] = {
        // Letters, the capitals with the other hand's Shift.
        {kEs, "f", {{kF}}},
        {kLa, "f", {{kF}}},
        {kEs, "F", {{kF, kShift, kRightShift}}},
        {kLa, "J", {{kJ, kShift, kLeftShift}}},
        {kEs, "ñ"_cp437, {{kEnye}}},
        {kLa, "Ñ"_cp437, {{kEnye, kShift, kLeftShift}}},
        {kEs, " ", {{kSpace}}},
        {kLa, "1", {{k1}}},
        // The accents: Spain's dead key is right of Ñ, Latin America's right of P.
        {kEs, "á"_cp437, {{kRightOfEnye}, {kA}}},
        {kLa, "á"_cp437, {{kRightOfP}, {kA}}},
        {kEs, "é"_cp437, {{kRightOfEnye}, {kE}}},
        {kLa, "í"_cp437, {{kRightOfP}, {{362, 150}}}},
        {kEs, "ó"_cp437, {{kRightOfEnye}, {{394, 150}}}},
        {kLa, "ú"_cp437, {{kRightOfP}, {{330, 150}}}},
        {kEs, "É"_cp437, {{kRightOfEnye}, {kE, kShift, kRightShift}}},
        {kEs, "ü"_cp437, {{kRightOfEnye, kShift, kLeftShift}, {{330, 150}}}},
        {kLa, "ü"_cp437, {{kRightOfP, kShift, kLeftShift}, {{330, 150}}}},
        {kLa, "Ü"_cp437, {{kRightOfP, kShift, kLeftShift}, {{330, 150}, kShift, kLeftShift}}},
        // The opening marks swap places.
        {kEs, "¡"_cp437, {{kSecondRightOf0}}},
        {kEs, "¿"_cp437, {{kSecondRightOf0, kShift, kLeftShift}}},
        {kLa, "¿"_cp437, {{kSecondRightOf0}}},
        {kLa, "¡"_cp437, {{kSecondRightOf0, kShift, kLeftShift}}},
        {kEs, "?", {{kRightOf0, kShift, kLeftShift}}},
        {kLa, "'", {{kRightOf0}}},
        // AltGr.
        {kEs, "@", {{k2, kAltGrHeld, kAltGr}}},
        {kLa, "@", {{kQ, kAltGrHeld, kAltGr}}},
        {kEs, "#", {{k3, kAltGrHeld, kAltGr}}},
        {kLa, "#", {{k3, kShift, kRightShift}}},
        {kEs, "|", {{k1, kAltGrHeld, kAltGr}}},
        {kLa, "|", {{kFirstOfRow1}}},
        // Punctuation with Shift.
        {kEs, "\"", {{k2, kShift, kRightShift}}},
        {kLa, "(", {{k8, kShift, kLeftShift}}},
        {kEs, "=", {{k0, kShift, kLeftShift}}},
        {kEs, ",", {{kComma}}},
        {kLa, ";", {{kComma, kShift, kLeftShift}}},
        {kEs, ":", {{kPeriod, kShift, kLeftShift}}},
        {kLa, "_", {{kMinus, kShift, kLeftShift}}},
        {kEs, "*", {{kSecondRightOfP, kShift, kLeftShift}}},
        {kLa, ">", {{kLess, kShift, kRightShift}}},
        // What only one layout has.
        {kEs, "º"_cp437, {{kFirstOfRow1}}},
        {kEs, "ª"_cp437, {{kFirstOfRow1, kShift, kRightShift}}},
        {kEs, "ç"_cp437, {{kSecondRightOfEnye}}},
        {kEs, "Ç"_cp437, {{kSecondRightOfEnye, kShift, kLeftShift}}},
        {kEs, "^", {{kRightOfP, kShift, kLeftShift}, {kSpace}}},
        {kLa, "{", {{kRightOfEnye}}},
        {kLa, "]", {{kSecondRightOfEnye, kShift, kLeftShift}}},
        {kLa, "°"_cp437, {{kFirstOfRow1, kShift, kRightShift}}},
        {kLa, "ç"_cp437, {}},
        {kLa, "º"_cp437, {}},
        {kLa, "^", {}},
        {kEs, "°"_cp437, {}},
        {kEs, "\x01", {}},
    };
    for (const TypingCase& c : cases) {
        // The byte is shown as an unsigned number, since a code page 437 character may not print:
        // "ñ" is 164, where a signed char would give -92.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.layout)) + " " +
                     std::to_string(static_cast<unsigned char>(c.character[0])));
        // The first byte is the whole character, as code page 437 has one byte for each.
        const std::optional<Typing> typing = typingOf(c.layout, c.character[0]);
        if (c.presses.empty()) {
            // Characters that the layout lacks must give no typing at all, rather than one with an
            // empty list of presses.
            EXPECT_FALSE(typing.has_value());
            continue;
        }
        ASSERT_TRUE(typing.has_value());
        // Equal lengths are required before the loop, which indexes both lists with the same
        // position.
        ASSERT_EQ(typing->presses.size(), c.presses.size());
        for (std::size_t at = 0; at < c.presses.size(); ++at) {
            const Press& press = typing->presses[at];
            const ExpectedPress& expected = c.presses[at];
            EXPECT_EQ(press.key, key(c.layout, expected.key)) << "press " << at;
            EXPECT_EQ(press.held, expected.held) << "press " << at;
            // With no held key expected the typing must have a null pointer, so a Shift named for
            // a bare key fails too.
            EXPECT_EQ(press.heldKey, expected.heldKey ? key(c.layout, *expected.heldKey) : nullptr)
                << "press " << at;
        }
    }
}

}  // namespace
}  // namespace course

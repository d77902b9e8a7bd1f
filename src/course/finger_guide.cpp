#include "course/finger_guide.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/game_state.h"
#include "keyboard/character_names.h"
#include "keyboard/key_faces.h"
#include "keyboard/keyboard_picture.h"
#include "platform/cp437_text.h"
#include "platform/font.h"
#include "platform/utf8.h"

namespace course {

namespace {

using platform::operator""_cp437;
using platform::ScreenDevice;

constexpr std::size_t kLineColumns = 78;

void paintKey(const PhysicalKey& key, int colour, ScreenDevice& screen) {
    for (const FaceRect& face : faceRectsOf(key)) {
        keyboard::paintKeyFace(screen, face.left, face.top, face.right, face.bottom, colour);
    }
}

// A legend's glyphs in the labels' colour, centred on the key's face. Only the glyphs' own
// pixels are drawn, unlike a printed text's cells, so the face around them stays.
void drawLegend(std::string_view text, const PhysicalKey& key, ScreenDevice& screen) {
    const platform::Font& font = platform::font8x16();
    const int width = 8 * static_cast<int>(text.size());
    int left = (key.left + key.right + 1 - width) / 2;
    const int top = (key.top + key.bottom + 1 - font.height) / 2;
    for (const char character : text) {
        const std::uint8_t* glyph = font.glyph(static_cast<std::uint8_t>(character));
        for (int row = 0; row < font.height; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                if ((glyph[row] & (0x80 >> bit)) != 0) {
                    screen.setPixel(left + bit, top + row, keyboard::kKeyLabelColour);
                }
            }
        }
        left += 8;
    }
}

// The acute accent, which code page 437 has no character for (an apostrophe would read as the
// key right of 0): a stroke two pixels wide rising to the right, above the face's middle as the
// accent stands over a letter.
void drawAcuteStroke(const PhysicalKey& key, ScreenDevice& screen) {
    const int x = (key.left + key.right) / 2 - 2;
    const int y = (key.top + key.bottom) / 2 - 1;
    for (int step = 0; step < 4; ++step) {
        screen.setPixel(x + step, y - step, keyboard::kKeyLabelColour);
        screen.setPixel(x + step + 1, y - step, keyboard::kKeyLabelColour);
    }
}

const PhysicalKey& acuteKey(Layout layout) {
    return *typingOf(layout, "á"_cp437[0])->presses.front().key;
}

const PhysicalKey& altGrKey(Layout layout) {
    return *typingOf(layout, '@')->presses.front().heldKey;
}

// The name of a key as the line under the keyboard says it.
std::string keyName(Layout layout, const PhysicalKey* key) {
    if (key == &acuteKey(layout)) {
        return "tilde";
    }
    const std::optional<Typing> grave = typingOf(layout, '`');
    if (grave && key == grave->presses.front().key) {
        return "acento grave";
    }
    if (key == typingOf(layout, 'A')->presses.front().heldKey) {
        return "mayúsculas derecha";
    }
    if (key == typingOf(layout, 'P')->presses.front().heldKey) {
        return "mayúsculas izquierda";
    }
    if (key == typingOf(layout, ' ')->presses.front().key) {
        return "espacio";
    }
    if (key == &altGrKey(layout)) {
        return "Alt Gr";
    }
    // Any other key is named by the character that it types alone.
    for (int code = 1; code < 256; ++code) {
        const auto character = static_cast<char>(code);
        const std::optional<Typing> typing = typingOf(layout, character);
        if (typing && typing->presses.size() == 1 && typing->presses.front().key == key &&
            typing->presses.front().held == Held::Nothing) {
            return platform::utf8OfCp437(std::string_view(&character, 1));
        }
    }
    return "";
}

std::string fingerOf(Layout layout, const PhysicalKey* key) {
    // AltGr is the right thumb's; the space bar is either thumb's.
    if (key == &altGrKey(layout)) {
        return "pulgar derecho";
    }
    return std::string(fingerName(key->finger));
}

std::string withFinger(Layout layout, const PhysicalKey* key) {
    return keyName(layout, key) + " con el " + fingerOf(layout, key);
}

// How the character's keys are pressed, after its name.
std::string howTyped(Layout layout, const Typing& typing) {
    const Press& first = typing.presses.front();
    if (typing.presses.size() == 1) {
        if (first.heldKey == nullptr) {
            return fingerOf(layout, first.key);
        }
        return withFinger(layout, first.heldKey) + ", y " + withFinger(layout, first.key);
    }
    // A dead key and a letter: each press's fingers, shortened where something is held, so
    // that the line fits.
    std::string text;
    for (const Press& press : typing.presses) {
        if (!text.empty()) {
            text += ", luego ";
        }
        text += press.heldKey == nullptr
                    ? withFinger(layout, press.key)
                    : keyName(layout, press.heldKey) + " y " + keyName(layout, press.key);
    }
    return text;
}

// The space and the punctuation marks, which the line names: a blank or a sign reads worse
// than its name. Told apart without the C library's classes, which follow the locale.
bool isSign(unsigned char code) {
    const bool letterOrDigit = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                               (code >= '0' && code <= '9');
    const auto byte = [](std::string_view character) {
        return static_cast<unsigned char>(character[0]);
    };
    const bool openingMark = code == byte("¿"_cp437) || code == byte("¡"_cp437);
    return (code >= ' ' && code < 0x7F && !letterOrDigit) || openingMark;
}

}  // namespace

int zoneColour(Finger finger) {
    switch (finger) {
        case Finger::LeftPinky:
        case Finger::RightPinky:
            return kPinkyColour;
        case Finger::LeftRing:
        case Finger::RightRing:
            return kRingColour;
        case Finger::LeftMiddle:
        case Finger::RightMiddle:
            return kMiddleColour;
        case Finger::LeftIndex:
        case Finger::RightIndex:
            return kIndexColour;
        case Finger::Thumb:
            return kThumbColour;
    }
    return kThumbColour;
}

void drawCourseKeyboard(Layout layout, ScreenDevice& screen) {
    game::GameState scratch;
    keyboard::drawKeyboardPicture(scratch, screen);
    for (const PhysicalKey& key : keysOf(layout)) {
        paintKey(key, zoneColour(key.finger), screen);
        drawLegend(key.extraLegend, key, screen);
    }
    drawAcuteStroke(acuteKey(layout), screen);
}

void lightKeys(const Typing& typing, ScreenDevice& screen) {
    for (const Press& press : typing.presses) {
        paintKey(*press.key, kLitColour, screen);
        if (press.heldKey != nullptr) {
            paintKey(*press.heldKey, kLitColour, screen);
        }
    }
}

void unlightKeys(const Typing& typing, ScreenDevice& screen) {
    for (const Press& press : typing.presses) {
        paintKey(*press.key, zoneColour(press.key->finger), screen);
        if (press.heldKey != nullptr) {
            paintKey(*press.heldKey, zoneColour(press.heldKey->finger), screen);
        }
    }
}

std::string fingerLine(Layout layout, char character) {
    const std::optional<Typing> typing = typingOf(layout, character);
    if (!typing) {
        return "";
    }
    const auto code = static_cast<unsigned char>(character);
    const std::string how = howTyped(layout, *typing);
    const std::string itself = platform::utf8OfCp437(std::string_view(&character, 1));
    // A letter or a digit is itself; a sign is named when its name fits.
    std::string line = itself + ": " + how;
    if (isSign(code)) {
        std::string named = keyboard::characterName(code) + ": " + how;
        if (platform::cp437OfUtf8(named)->size() <= kLineColumns) {
            line = std::move(named);
        }
    }
    return *platform::cp437OfUtf8(line);
}

void showLatinAmericanLegends(ScreenDevice& screen) {
    drawAcuteStroke(acuteKey(Layout::LatinAmerica), screen);
}

}  // namespace course

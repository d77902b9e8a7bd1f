#include "course/layout.h"

#include <array>

#include "platform/cp437_text.h"

namespace course {

namespace {

using platform::operator""_cp437;

// The drawn keyboard's rows, top to bottom: the separators above and below each, and the x of
// every key edge from the frame's left side to its right one (keyboard/keyboard_picture.cpp).
// Row 2's last key, from x = 506, is the top of Enter, whose narrower part below runs from
// x = 514 to the frame in row 3.
struct Row {
    int top;
    int bottom;
    std::array<int, 15> edges;  // the unused ones stay 0 after the frame's right side
    int keyCount;
};

constexpr Row kRows[] = {
    {103, 135, {90, 111, 149, 180, 211, 242, 274, 306, 338, 370, 402, 434, 466, 498, 540}, 14},
    {135, 167, {90, 122, 154, 186, 218, 250, 282, 314, 346, 378, 410, 442, 474, 506, 540}, 14},
    {167, 199, {90, 133, 165, 197, 229, 261, 293, 325, 357, 389, 421, 453, 485, 514}, 13},
    {199, 231, {90, 111, 140, 172, 204, 236, 268, 300, 332, 364, 396, 428, 460, 540}, 13},
    {231, 263, {90, 131, 170, 460, 499, 540}, 5},
};

constexpr std::size_t kKeyCount = 14 + 14 + 13 + 13 + 5;

// The keys' places in keysOf(), row by row from the left.
constexpr std::size_t kFirstOfRow1 = 0;  // º in Spain, | in Latin America
constexpr std::size_t kRightOfP = 25;    // ` in Spain, the dead acute in Latin America
constexpr std::size_t kEnter = 27;
constexpr std::size_t kRightOfEnye = 39;  // the dead acute in Spain, { in Latin America
constexpr std::size_t kSecondRightOfEnye = 40;
constexpr std::size_t kLeftShift = 41;
constexpr std::size_t kLess = 42;
constexpr std::size_t kRightShift = 53;
constexpr std::size_t kSpace = 56;
constexpr std::size_t kAltGr = 57;

using enum Finger;

constexpr std::array<Finger, kKeyCount> kFingers = {
    // Row 1: º 1 2 3 4 5 6 7 8 9 0, the two keys right of 0, Backspace.
    LeftPinky, LeftPinky, LeftRing, LeftMiddle, LeftIndex, LeftIndex, RightIndex, RightIndex,
    RightMiddle, RightRing, RightPinky, RightPinky, RightPinky, RightPinky,
    // Row 2: Tab, Q W E R T Y U I O P, the two keys right of P, Enter.
    LeftPinky, LeftPinky, LeftRing, LeftMiddle, LeftIndex, LeftIndex, RightIndex, RightIndex,
    RightMiddle, RightRing, RightPinky, RightPinky, RightPinky, RightPinky,
    // Row 3: Caps lock, A S D F G H J K L Ñ, the two keys right of Ñ.
    LeftPinky, LeftPinky, LeftRing, LeftMiddle, LeftIndex, LeftIndex, RightIndex, RightIndex,
    RightMiddle, RightRing, RightPinky, RightPinky, RightPinky,
    // Row 4: left Shift, <, Z X C V B N M , . -, right Shift.
    LeftPinky, LeftPinky, LeftPinky, LeftRing, LeftMiddle, LeftIndex, LeftIndex, RightIndex,
    RightIndex, RightMiddle, RightRing, RightPinky, RightPinky,
    // Row 5: the two left keys, the space bar, AltGr (the right thumb's) and the last.
    LeftPinky, Thumb, Thumb, Thumb, RightPinky};

// What a key types: alone, with Shift and with AltGr; "" for nothing. The dead keys type
// nothing by themselves and are named apart.
struct KeyCharacters {
    std::string_view plain;
    std::string_view shift;
    std::string_view altGr;
};

struct LayoutTable {
    std::array<KeyCharacters, kKeyCount> characters;
    std::size_t acuteKey;  // the dead acute; with Shift, the dead diaeresis
    // The dead grave, with Shift the dead circumflex; kKeyCount when the layout teaches none.
    std::size_t graveKey;
    // The legends that the course's picture adds, by key (see PhysicalKey::extraLegend).
    std::array<std::string_view, kKeyCount> legends;
};

// The characters of the keys that both layouts share: the letters, the digits with their
// Shift characters that agree, and row 4's punctuation.
constexpr std::array<KeyCharacters, kKeyCount> sharedCharacters() {
    std::array<KeyCharacters, kKeyCount> keys{};
    constexpr std::string_view digitsShift[] = {"!", "\"", "", "$", "%", "&", "/", "(", ")", "="};
    constexpr std::string_view digits = "1234567890";
    for (std::size_t digit = 0; digit < 10; ++digit) {
        keys[1 + digit] = {digits.substr(digit, 1), digitsShift[digit], ""};
    }
    keys[11] = {"'", "?", ""};
    constexpr std::string_view row2 = "qwertyuiopQWERTYUIOP";
    for (std::size_t letter = 0; letter < 10; ++letter) {
        keys[15 + letter] = {row2.substr(letter, 1), row2.substr(10 + letter, 1), ""};
    }
    keys[26] = {"+", "*", ""};
    constexpr std::string_view row3 = "asdfghjklñASDFGHJKLÑ"_cp437;
    for (std::size_t letter = 0; letter < 10; ++letter) {
        keys[29 + letter] = {row3.substr(letter, 1), row3.substr(10 + letter, 1), ""};
    }
    keys[kLess] = {"<", ">", ""};
    constexpr std::string_view row4 = "zxcvbnm,.-ZXCVBNM;:_";
    for (std::size_t key = 0; key < 10; ++key) {
        keys[43 + key] = {row4.substr(key, 1), row4.substr(10 + key, 1), ""};
    }
    keys[kSpace] = {" ", "", ""};
    return keys;
}

constexpr LayoutTable spainTable() {
    LayoutTable table{sharedCharacters(), kRightOfEnye, kRightOfP, {}};
    auto& keys = table.characters;
    keys[kFirstOfRow1] = {"º"_cp437, "ª"_cp437, "\\"};
    keys[1].altGr = "|";
    keys[2].altGr = "@";
    keys[3] = {"3", "·"_cp437, "#"};
    keys[4].altGr = "~";
    keys[6].altGr = "¬"_cp437;
    keys[12] = {"¡"_cp437, "¿"_cp437, ""};
    keys[kRightOfP].altGr = "[";
    keys[26].altGr = "]";
    keys[kRightOfEnye].altGr = "{";
    keys[kSecondRightOfEnye] = {"ç"_cp437, "Ç"_cp437, "}"};
    // The acute key's legend is drawn as a stroke by the course's picture: code page 437 has
    // no acute accent, and an apostrophe there would read as the key right of 0.
    auto& legends = table.legends;
    legends[kFirstOfRow1] = "º"_cp437;
    legends[kRightOfP] = "`";
    legends[26] = "+";
    legends[kSecondRightOfEnye] = "ç"_cp437;
    legends[kLess] = "<";
    return table;
}

constexpr LayoutTable latinAmericaTable() {
    LayoutTable table{sharedCharacters(), kRightOfP, kKeyCount, {}};
    auto& keys = table.characters;
    keys[kFirstOfRow1] = {"|", "°"_cp437, "¬"_cp437};
    keys[3].shift = "#";
    keys[11].altGr = "\\";
    keys[12] = {"¿"_cp437, "¡"_cp437, ""};
    keys[15].altGr = "@";
    keys[kRightOfEnye] = {"{", "[", ""};
    keys[kSecondRightOfEnye] = {"}", "]", ""};
    auto& legends = table.legends;
    legends[kFirstOfRow1] = "|";
    legends[26] = "+";
    legends[kRightOfEnye] = "{";
    legends[kSecondRightOfEnye] = "}";
    legends[kLess] = "<";
    return table;
}

constexpr LayoutTable kSpain = spainTable();
constexpr LayoutTable kLatinAmerica = latinAmericaTable();

const LayoutTable& tableOf(Layout layout) {
    return layout == Layout::Spain ? kSpain : kLatinAmerica;
}

std::array<PhysicalKey, kKeyCount> makeKeys(const LayoutTable& table) {
    std::array<PhysicalKey, kKeyCount> keys{};
    std::size_t index = 0;
    for (const Row& row : kRows) {
        for (int key = 0; key < row.keyCount; ++key, ++index) {
            const auto edge = static_cast<std::size_t>(key);
            keys[index] = {row.edges[edge] + 1, row.top + 1,     row.edges[edge + 1] - 1,
                           row.bottom - 1,      kFingers[index], table.legends[index]};
        }
    }
    return keys;
}

const std::array<PhysicalKey, kKeyCount>& keyArray(Layout layout) {
    static const std::array<PhysicalKey, kKeyCount> spain = makeKeys(kSpain);
    static const std::array<PhysicalKey, kKeyCount> latinAmerica = makeKeys(kLatinAmerica);
    return layout == Layout::Spain ? spain : latinAmerica;
}

bool isLeftHand(Finger finger) {
    return finger < Finger::Thumb;
}

// A key pressed with what is held: the Shift of the other hand, or AltGr.
Press pressOf(Layout layout, std::size_t key, Held held) {
    const auto& keys = keyArray(layout);
    const PhysicalKey* heldKey = nullptr;
    if (held == Held::Shift) {
        heldKey = &keys[isLeftHand(keys[key].finger) ? kRightShift : kLeftShift];
    } else if (held == Held::AltGr) {
        heldKey = &keys[kAltGr];
    }
    return {&keys[key], held, heldKey};
}

// The one press that gives the character, if a key has it alone, with Shift or with AltGr.
std::optional<Press> singlePress(Layout layout, char character) {
    const std::string_view wanted(&character, 1);
    const LayoutTable& table = tableOf(layout);
    for (std::size_t key = 0; key < kKeyCount; ++key) {
        const KeyCharacters& on = table.characters[key];
        if (on.plain == wanted) {
            return pressOf(layout, key, Held::Nothing);
        }
        if (on.shift == wanted) {
            return pressOf(layout, key, Held::Shift);
        }
        if (on.altGr == wanted) {
            return pressOf(layout, key, Held::AltGr);
        }
    }
    return std::nullopt;
}

// The accented letters, each with the letter that follows its dead key.
struct DeadKeyLetter {
    std::string_view accented;
    char letter;
    bool diaeresis;  // the dead key with Shift
};

constexpr DeadKeyLetter kDeadKeyLetters[] = {
    {"á"_cp437, 'a', false}, {"é"_cp437, 'e', false}, {"í"_cp437, 'i', false},
    {"ó"_cp437, 'o', false}, {"ú"_cp437, 'u', false}, {"É"_cp437, 'E', false},
    {"ü"_cp437, 'u', true},  {"Ü"_cp437, 'U', true},
};

}  // namespace

std::string_view layoutName(Layout layout) {
    return layout == Layout::Spain ? "España"_cp437 : "Latinoamérica"_cp437;
}

std::string_view fingerName(Finger finger) {
    switch (finger) {
        case LeftPinky:
            return "meñique izquierdo";
        case LeftRing:
            return "anular izquierdo";
        case LeftMiddle:
            return "corazón izquierdo";
        case LeftIndex:
            return "índice izquierdo";
        case Thumb:
            return "pulgar";
        case RightIndex:
            return "índice derecho";
        case RightMiddle:
            return "corazón derecho";
        case RightRing:
            return "anular derecho";
        case RightPinky:
            return "meñique derecho";
    }
    return "";
}

std::span<const PhysicalKey> keysOf(Layout layout) {
    return keyArray(layout);
}

std::vector<FaceRect> faceRectsOf(const PhysicalKey& key) {
    const FaceRect face{key.left, key.top, key.right, key.bottom};
    if (&key != &keyArray(Layout::Spain)[kEnter] &&
        &key != &keyArray(Layout::LatinAmerica)[kEnter]) {
        return {face};
    }
    const Row& row3 = kRows[2];
    return {face, {row3.edges[13] + 1, key.bottom + 1, key.right, row3.bottom - 1}};
}

std::optional<Typing> typingOf(Layout layout, char character) {
    if (const std::optional<Press> press = singlePress(layout, character)) {
        return Typing{{*press}};
    }
    const LayoutTable& table = tableOf(layout);
    for (const DeadKeyLetter& dead : kDeadKeyLetters) {
        if (dead.accented[0] == character) {
            const Held held = dead.diaeresis ? Held::Shift : Held::Nothing;
            return Typing{
                {pressOf(layout, table.acuteKey, held), *singlePress(layout, dead.letter)}};
        }
    }
    // The grave and the circumflex alone: the dead key, then the space bar.
    if (table.graveKey < kKeyCount && (character == '`' || character == '^')) {
        const Held held = character == '^' ? Held::Shift : Held::Nothing;
        return Typing{
            {pressOf(layout, table.graveKey, held), pressOf(layout, kSpace, Held::Nothing)}};
    }
    return std::nullopt;
}

}  // namespace course

#include "course/lessons.h"

#include "platform/cp437_text.h"

namespace course {

namespace {

using platform::operator""_cp437;

// The small letters come in the order that gives the most real words soonest: the home row's
// eight keys and the space, then the vowels above it, then the most frequent consonants.
// Capitals use the letters already learned, so their lesson names none of its own beyond the
// capital Ñ, whose key is a letter of the home row like the others.
constexpr Lesson kLessons[] = {
    {"La fila central", "asdfjklñ "_cp437},
    {"La e y la i", "ei"},
    {"La r y la u", "ru"},
    {"La o y la n", "on"},
    {"La t y la c", "tc"},
    {"La m y la p", "mp"},
    {"La g y la h", "gh"},
    {"La b y la v", "bv"},
    {"La q y la y", "qy"},
    {"La z y la x", "zx"},
    {"La w, la coma y el punto", "w,."},
    {"Las mayúsculas"_cp437, "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"_cp437},
    {"Las tildes", "áéíóú"_cp437},
    {"La diéresis, punto y coma, dos puntos"_cp437, "ü;:"_cp437},
    {"La interrogación"_cp437, "¿?"_cp437},
    {"La exclamación"_cp437, "¡!"_cp437},
    {"Comillas y paréntesis"_cp437, "\"()"},
    {"Los números del 1 al 5"_cp437, "12345"},
    {"Los números del 6 al 0"_cp437, "67890-"},
    {"La arroba", "@"},
};

}  // namespace

std::span<const Lesson> lessons() {
    return kLessons;
}

int lessonCount() {
    return static_cast<int>(std::size(kLessons));
}

const Lesson& lesson(int number) {
    return kLessons[number - 1];
}

std::string keysThrough(int number) {
    std::string keys;
    for (int at = 1; at <= number; ++at) {
        keys += lesson(at).newKeys;
    }
    return keys;
}

// From 20 correct keys a minute at 85% on the home row to 90 at 94% with the arroba: a beginner
// who takes care passes the first lessons at once, and the last ask for a steady touch typist.
PassMark passMarkOf(int number) {
    const int last = lessonCount();
    const int step = number - 1;
    return {20 + 70 * step / (last - 1), 85 + 9 * step / (last - 1)};
}

}  // namespace course

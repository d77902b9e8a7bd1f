#pragma once
// The 32 phrases as the game must hold them, written as they read, with their lengths in
// characters: what the phrase table is checked against and what the challenge's scripts type.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace phrase_table {

struct PhraseText {
    int number;
    std::string_view text;  // UTF-8
    std::size_t length;
};

// clang-format off
inline constexpr PhraseText kPhraseTexts[32] = {
    {1, "Soy el gran pichote.", 20},
    {2, "Toda, toda, toda, te necesito toda.", 35},
    {3, "Dovuzoze es sin duda alguna mejor que Microsoft.", 48},
    {4, "Fabro es algo fantasma.", 23},
    {5, "Nadie entiende a los genios.", 28},
    {6, "Fabro vende su coche para comprar gasolina.", 43},
    {7, "Supercalifragilísticoespialidoso.", 33},
    {8, "Si, deseo enviar una donación a Dovu Zoze.", 42},
    {9, "Las rocas metamórficas, denominadas genéricamente...", 52},
    {10, "La Espada del Nefa supera con creces a El Día del Zuño.", 55},
    {11, "La paciencia es la sabiduría del hombre.", 40},
    {12, "En casa del drogata, coca barata.", 33},
    {13, "Yuxtaposición intrínseca de las pseudoimágenes.", 47},
    {14, "Mas vale un cachi de GinKas que tres de motxo.", 46},
    {15, "Fuma siempre Lucky, da buena suerte.", 36},
    {16, "Por la borda tiramos a todos los capullos.", 42},
    {17, "La vida es más dura que una piedra.", 35},
    {18, "Iaajajai, iaajajai, soy El Gran Charro.", 39},
    {19, "Cantabria está bañada por el Mar Cantábrico.", 44},
    {20, "Marcio Lucerino Tordelón se apodaba El Africano.", 48},
    {21, "La capital de Malasia es Kuala Lumpur.", 38},
    {22, "San Tolo es el rey del cachi.", 29},
    {23, "El F.C. Barcelona es el campeón de Liga.", 40},
    {24, "Dochar, Lisando, Scala, Nido, Metro, Indian.", 44},
    {25, "Dovu Zoze absorbe a Microsoft.", 30},
    {26, "ABCDEFGHIJKLMNOPQ.", 18},
    {27, "Jarl.", 5},
    {28, "Hey Macaroni.", 13},
    {29, "El Arbol, Lupa, Día, IFA.", 25},
    {30, "Tarsia, oyes el timbre que te llama.", 36},
    {31, "Slayer, Sepultura, Megadeth, Tuco.", 34},
    {32, "Los heavies también lloran.", 27},
};
// clang-format on

// UTF-8 text in code page 437, character by character; a character without a byte there gives
// "?" and so can never match.
inline std::string cp437Of(std::string_view utf8) {
    std::string bytes;
    for (const char32_t codePoint : platform::decodeUtf8(utf8).value_or(U"?")) {
        bytes += static_cast<char>(platform::typedCharacterToCp437(codePoint).value_or('?'));
    }
    return bytes;
}

}  // namespace phrase_table

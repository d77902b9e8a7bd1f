#include "exercise/phrases.h"

#include <cmath>
#include <string_view>

#include "platform/cp437_text.h"

namespace exercise {

using game::GameState;
using platform::Platform;

namespace {

using platform::operator""_cp437;

constexpr int kPhraseCount = 32;

// Numbered from 1, as the game counts them; entry 0 is never used.
constexpr std::string_view kPhraseTexts[kPhraseCount + 1] = {
    "",
    "Soy el gran pichote."_cp437,
    "Toda, toda, toda, te necesito toda."_cp437,
    "Dovuzoze es sin duda alguna mejor que Microsoft."_cp437,
    "Fabro es algo fantasma."_cp437,
    "Nadie entiende a los genios."_cp437,
    "Fabro vende su coche para comprar gasolina."_cp437,
    "Supercalifragilísticoespialidoso."_cp437,
    "Si, deseo enviar una donación a Dovu Zoze."_cp437,
    "Las rocas metamórficas, denominadas genéricamente..."_cp437,
    "La Espada del Nefa supera con creces a El Día del Zuño."_cp437,
    "La paciencia es la sabiduría del hombre."_cp437,
    "En casa del drogata, coca barata."_cp437,
    "Yuxtaposición intrínseca de las pseudoimágenes."_cp437,
    "Mas vale un cachi de GinKas que tres de motxo."_cp437,
    "Fuma siempre Lucky, da buena suerte."_cp437,
    "Por la borda tiramos a todos los capullos."_cp437,
    "La vida es más dura que una piedra."_cp437,
    "Iaajajai, iaajajai, soy El Gran Charro."_cp437,
    "Cantabria está bañada por el Mar Cantábrico."_cp437,
    "Marcio Lucerino Tordelón se apodaba El Africano."_cp437,
    "La capital de Malasia es Kuala Lumpur."_cp437,
    "San Tolo es el rey del cachi."_cp437,
    "El F.C. Barcelona es el campeón de Liga."_cp437,
    "Dochar, Lisando, Scala, Nido, Metro, Indian."_cp437,
    "Dovu Zoze absorbe a Microsoft."_cp437,
    "ABCDEFGHIJKLMNOPQ."_cp437,
    "Jarl."_cp437,
    "Hey Macaroni."_cp437,
    "El Arbol, Lupa, Día, IFA."_cp437,
    "Tarsia, oyes el timbre que te llama."_cp437,
    "Slayer, Sepultura, Megadeth, Tuco."_cp437,
    "Los heavies también lloran."_cp437,
};

}  // namespace

// The table lives in the game state, which every reset of all state empties, so it is filled
// again before every phrase.
void fillPhraseTable(GameState& state) {
    for (int number = 1; number <= kPhraseCount; ++number) {
        state.phrases[number] = kPhraseTexts[number];
    }
}

void choosePhrase(GameState& state, Platform& platform) {
    if (state.modeChallenge == 1) {
        state.phraseIndex += 1;
    } else {
        const float r = platform.random.next();
        state.phraseIndex = std::floor(r * kPhraseCount) + 1;
    }
    // The keyboard picture has just been drawn afresh: no key is lit.
    state.lastKeyX = -1;
    state.lastKeyY = -1;
    state.spaceBarUnlit = 1;
}

}  // namespace exercise

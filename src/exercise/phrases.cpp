#include "exercise/phrases.h"

#include <cmath>

namespace exercise {

namespace {

constexpr int kPhraseCount = 32;

// Code page 437 bytes: á "\xA0", é "\x82", í "\xA1", ó "\xA2", ñ "\xA4". A hex escape takes
// every hex digit after it, so the text that follows one starts a new literal.
constexpr const char* kPhraseTexts[kPhraseCount + 1] = {
    "",
    "Soy el gran pichote.",
    "Toda, toda, toda, te necesito toda.",
    "Dovuzoze es sin duda alguna mejor que Microsoft.",
    "Fabro es algo fantasma.",
    "Nadie entiende a los genios.",
    "Fabro vende su coche para comprar gasolina.",
    "Supercalifragil\xA1"
    "sticoespialidoso.",
    "Si, deseo enviar una donaci\xA2"
    "n a Dovu Zoze.",
    "Las rocas metam\xA2"
    "rficas, denominadas gen\x82"
    "ricamente...",
    "La Espada del Nefa supera con creces a El D\xA1"
    "a del Zu\xA4"
    "o.",
    "La paciencia es la sabidur\xA1"
    "a del hombre.",
    "En casa del drogata, coca barata.",
    "Yuxtaposici\xA2"
    "n intr\xA1"
    "nseca de las pseudoim\xA0"
    "genes.",
    "Mas vale un cachi de GinKas que tres de motxo.",
    "Fuma siempre Lucky, da buena suerte.",
    "Por la borda tiramos a todos los capullos.",
    "La vida es m\xA0"
    "s dura que una piedra.",
    "Iaajajai, iaajajai, soy El Gran Charro.",
    "Cantabria est\xA0"
    " ba\xA4"
    "ada por el Mar Cant\xA0"
    "brico.",
    "Marcio Lucerino Tordel\xA2"
    "n se apodaba El Africano.",
    "La capital de Malasia es Kuala Lumpur.",
    "San Tolo es el rey del cachi.",
    "El F.C. Barcelona es el campe\xA2"
    "n de Liga.",
    "Dochar, Lisando, Scala, Nido, Metro, Indian.",
    "Dovu Zoze absorbe a Microsoft.",
    "ABCDEFGHIJKLMNOPQ.",
    "Jarl.",
    "Hey Macaroni.",
    "El Arbol, Lupa, D\xA1"
    "a, IFA.",
    "Tarsia, oyes el timbre que te llama.",
    "Slayer, Sepultura, Megadeth, Tuco.",
    "Los heavies tambi\x82"
    "n lloran.",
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

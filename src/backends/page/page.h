#pragma once
// What the page does for the browser backend, written in JavaScript (js/, one file for each of
// its parts). The calls marked as resting give the browser its turn: the game's code waits
// there, its stack put aside by Asyncify, and goes on when they end. The kinds passed as
// numbers are the constants of page_kinds.h.

#include <cstdint>

extern "C" {

// Starts taking the player's input: the key names that keydown events deliver ('\n' between
// them) and how many inputs may wait before more are dropped.
void mecano_page_start(const char* keyNames, int capacity);
// The oldest waiting input, written into `text` as UTF-8: kInputKeyName for a key name,
// kInputCharacter for one typed character, kInputPiece for a piece of text that came many
// characters at once (a paste, a committed word), kInputNone (and nothing written) when none
// waits.
int mecano_page_next_input(char* text, int size);
// Resting: ends after `seconds`, or at once when an input arrives; 0 only gives the browser
// its turn, and an endless rest waits for an input however long it takes.
void mecano_page_rest(double seconds);
// Shows the picture on the canvas: width x height pixels, four bytes each (red, green, blue,
// alpha).
void mecano_page_present(const std::uint8_t* rgba, int width, int height);
// What a tap on the picture stands for now: kind kTapNothing nothing, kTapAnyKey a key, kTapMenu
// a menu of the lines whose text rows start at firstY, firstY + step, ... lastY, its marker at
// markerY.
void mecano_page_touch(int kind, double firstY, double lastY, double step, double markerY);
// Shows one of the page's messages under the canvas, by its element's id.
void mecano_page_show(const char* id);
// The game has ended: the page stops taking keys and offers to start again.
void mecano_page_end();
// Shows the buttons for the phrase history kept at `path`: one that opens the progress screen as
// F2 does, for touch screens, and a link that saves the file as it is.
void mecano_page_offer_history(const char* path);
// Shows the course's buttons: one that opens the next lesson as F9 does (on a touch screen with
// no keyboard, a message that the course needs one instead), and one that takes a text file of
// at most 64 KiB from the disk into `ownTextPath`, in the stored folder, as the course's own
// text.
void mecano_page_offer_course(const char* ownTextPath);

// Seconds on the audio output's clock, or a negative number while no sound can play (before
// the first key or click, or without audio at all). While the sound rests after a silence the
// clock stands still, and the next tone wakes it.
double mecano_audio_now();
// A square wave of freqHz from startSeconds to endSeconds on the audio clock, at `level` of
// full scale; silence for a freqHz of 0.
void mecano_audio_tone(double freqHz, double startSeconds, double endSeconds, double level);

// Resting: brings the folder `path` in memory up to date from the browser's storage. kLoadDone
// when loaded, kLoadRefused when the browser refuses its storage (the folder then lives in
// memory only; also when the storage was cleared since it last opened), kLoadFailed when the
// stored files could not be loaded, with the reason in `error`. A stored entry that is no
// readable file is left out of the folder, and mecano_storage_problem says why.
int mecano_storage_load(const char* path, char* error, int size);
// Resting: stores the folder in the browser's storage. 1 when stored, 0 when not.
int mecano_storage_save(const char* path);
// 1, with the reason in `error`, when the stored entry of the file at `path` cannot be read.
int mecano_storage_problem(const char* path, char* error, int size);
// Resting: takes the lock that every tab of the site honours for rewrites of the folder, or
// gives up on it after a few seconds; mecano_storage_unlock lets it go.
void mecano_storage_lock(const char* path);
void mecano_storage_unlock();
}

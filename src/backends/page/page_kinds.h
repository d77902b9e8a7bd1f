#pragma once
// The numbers that the game's code and the page's JavaScript pass each other for a kind of
// something. The build writes every constant of this file, under the same name, into the page's
// PageKinds (cmake/page_kinds.cmake), so that each number is written here alone. One constant a
// line, each as `inline constexpr int kName = number;`.

namespace platform::web {

// An input waiting in the page's queue (mecano_page_next_input).
inline constexpr int kInputNone = 0;       // none waits
inline constexpr int kInputKeyName = 1;    // a key's name, as keydown events give it
inline constexpr int kInputCharacter = 2;  // one typed character
inline constexpr int kInputPiece = 3;      // a piece of text that came many characters at once

// What a tap on the picture stands for (mecano_page_touch).
inline constexpr int kTapNothing = 0;  // nothing but the focus
inline constexpr int kTapAnyKey = 1;   // a key, whatever is tapped
inline constexpr int kTapMenu = 2;     // the line of a menu that it falls on

// How a text for the voice stands to what is being said (mecano_voice_announce).
inline constexpr int kSpeechQueued = 0;        // after it
inline constexpr int kSpeechInterrupting = 1;  // instead of it
inline constexpr int kSpeechNewPicture = 2;    // instead of it, as the first of a new picture

// What loading the stored folder came to (mecano_storage_load).
inline constexpr int kLoadDone = 0;
inline constexpr int kLoadRefused = 1;  // the browser refuses its storage
inline constexpr int kLoadFailed = 2;   // the stored files could not be read

}  // namespace platform::web

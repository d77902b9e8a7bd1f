#pragma once
// Why a call to the system failed, in the program's own words: written in English in the
// sources, the words the C library uses in the C locale, so that the game's screens and its
// English messages keep them; translated only in the lines written to the terminal.

#include <string>
#include <string_view>

namespace platform {

// The reason for an errno value. Those that the program's files, folders and links can meet
// are its own; any other is the C library's.
std::string systemReason(int error);

// The message with its reason in the system's language: the text after the last ": ", or the
// whole message when it has none, where that text is one of the program's own reasons (or the
// words for a file that is no file of bytes). Any other message stays as it is.
std::string withReasonTranslated(std::string_view message);

}  // namespace platform

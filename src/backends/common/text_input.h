#pragma once
// Typed text from the window system, turned into the code page 437 keys the game polls.

#include <string>
#include <string_view>

namespace platform {

// One code page 437 byte per typed character, in order. Characters that code page 437 cannot
// show are dropped, and so is text that is not well-formed UTF-8.
std::string cp437KeysOfText(std::string_view utf8);

}  // namespace platform

#pragma once
// "res.dat" in the soak: random contents to start a game with, and what the file must be after
// the game has offered its entries to the table.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "random_player.h"

namespace soak_test {

// Nothing for a missing file; else five clean lines, or fewer, more, out of order, with odd
// numbers, blanks, unquoted names, other line ends, an end-of-file byte or random bytes.
std::optional<std::string> randomHighScoreFile(std::mt19937_64& random);

// What is wrong with the file after a game that started from `before` and offered these
// entries to the table, or nothing. `written` tells whether the game wrote the file at all.
std::optional<std::string> checkHighScoreFileAfter(const std::optional<std::string>& before,
                                                   const std::vector<Offer>& offers,
                                                   const std::optional<std::string>& after,
                                                   int writes);

}  // namespace soak_test

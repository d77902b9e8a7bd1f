#pragma once
// The comma-separated values of the history file, as RFC 4180 writes them: a field that holds a
// comma, a double quote or a line end is put in double quotes, its quotes doubled.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

std::string csvField(std::string_view text);

// The fields of one line, its line end left off; nothing when its quotes do not close.
std::optional<std::vector<std::string>> splitCsvLine(std::string_view line);

}  // namespace progress

/*
 * Quotes one field for a CSV line and, the other way, splits a line into fields in a single pass
 * that tracks whether it is inside quotes.
 */
#include "progress/csv.h"

namespace progress {

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"') {
            quoted += '"';
        }
        quoted += character;
    }
    quoted += '"';
    return quoted;
}

std::optional<std::vector<std::string>> splitCsvLine(std::string_view line) {
    // Starting with one field, an empty line gives one empty field, and a comma at the end adds an
    // empty last one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char character = line[at];
        if (quoted) {
            if (character != '"') {
                fields.back() += character;
            } else if (at + 1 < line.size() && line[at + 1] == '"') {
                // A doubled quote is one quote of the text: "a""b",c gives a"b and c.
                fields.back() += '"';
                ++at;
            } else {
                quoted = false;
            }
        } else if (character == ',') {
            fields.emplace_back();
        } else if (character == '"' && fields.back().empty()) {
            // A quote opens a quoted field only while the field is empty; in a"b it is plain text.
            quoted = true;
        } else {
            fields.back() += character;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    return fields;
}

}  // namespace progress

// compose-table COMPOSE_FILE OUTPUT.cpp: keeps of an X11 compose file the sequences whose
// result is one character that the game can take (code page 437, the blank and up), and writes
// them as a C++ source, so that the window can hand the input method this short table instead
// of the locale's whole one, which takes milliseconds to read at every start. An unreadable
// compose file gives an empty table: the window then leaves the locale's own in place.

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/cp437.h"

namespace {

// The one code point of a UTF-8 text, or 0 when it has none or more than one.
char32_t onlyCodePoint(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() != length) {
        return 0;
    }
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t at = 1; at < length; ++at) {
        point = (point << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    return point;
}

// The result of a line "<a> <b> : "text" keysym # comment", unescaped, and where its quoted
// text ends; false for lines of any other kind.
bool resultOf(const std::string& line, std::string& result, std::size_t& end) {
    if (line.empty() || line[0] != '<') {
        return false;
    }
    const std::size_t colon = line.find(':', line.rfind('>', line.find(':')));
    const std::size_t open = line.find('"', colon);
    if (colon == std::string::npos || open == std::string::npos) {
        return false;
    }
    result.clear();
    for (std::size_t at = open + 1; at < line.size(); ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            result += line[++at];
        } else if (line[at] == '"') {
            end = at + 1;
            return true;
        } else {
            result += line[at];
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: compose-table COMPOSE_FILE OUTPUT.cpp\n");
        return 2;
    }
    std::string table;
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);) {
        std::string result;
        std::size_t end = 0;
        if (resultOf(line, result, end) && platform::unicodeToCp437(onlyCodePoint(result))) {
            table += line.substr(0, end) + "\n";
        }
    }
    std::ofstream out(argv[2], std::ios::trunc);
    out << "// Made by tools/compose_table.cpp from " << argv[1] << "\n"
        << "#include \"backends/sdl/compose_table.h\"\n\n"
        << "namespace platform::sdl {\n\n"
        << "const char kComposeTable[] = R\"compose(" << table << ")compose\";\n\n"
        << "}  // namespace platform::sdl\n";
    return out.flush() ? 0 : 1;
}

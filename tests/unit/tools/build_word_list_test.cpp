// build-word-list on small files of its own: the words it counts and keeps (the fortunes'
// attributions, other folders and other files left out, only words that a list spells in small
// letters, none of the blocklist's, words seen once only for a rare letter), and how it stops,
// writing nothing, when a source is missing or too few words are left.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/read_file.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Words = std::vector<std::pair<std::string, unsigned>>;

// Fortunes with their attributions: after "--", "—" or an indented "-Name", with the lines that
// run on; in parentheses; a source set apart by its indent as the last line.
const char* const kFortunes =
    "El gato come pan y leche.\n"
    "El gato duerme.\n"
    "\t\t-- Rosa P\xC3\xA9rez. (1900-1950) Escritora\n"
    "\t\tdel gato gato.\n"
    "%\n"
    "La casa del gato. \xC2\xA1Gato!\n"
    "(El gato an\xC3\xB3nimo)\n"
    "%\n"
    "-Gato, ven aqu\xC3\xAD. -Ya voy\n"
    "\t\t-Gato Sabio\n"
    "%\n"
    "Rosa come kilo de leche. Rosa r\xC3\xAD"
    "e, r\xC3\xAD"
    "e.\n"
    "         Gato Lejano, \"Casa\".\n"
    "%\n"
    "El gato2 de l'casa b, b.\n"
    "\xE2\x80\x94 Gato\n";
const char* const kMoreFortunes = "EL NI\xC3\x91O COME LECHE Y PERRO, PERRO.\n";
// The word list in ISO-8859-1; "Rosa" spells a name, not the common word.
const char* const kWordList =
    "el\ngato\ncome\npan\nleche\nla\ndel\nven\naqu\xED\nya\nvoy\nkilo\nde\nb\nRosa\nperro\n";
const char* const kHunspell = "4\ncasa/S\nduerme/ZZ\nni\xC3\xB1o/MF\nRosa\n";
const char* const kBlocklist = "# not for the course\nperro  # twice in the text\n\n";

// The bytes of the C++ string literals in the code, their octal escapes undone.
std::string literalBytes(std::string_view code) {
    std::string bytes;
    bool inLiteral = false;
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (code[at] == '"') {
            inLiteral = !inLiteral;
        } else if (inLiteral && code[at] == '\\') {
            bytes += static_cast<char>(std::stoi(std::string(code.substr(at + 1, 3)), nullptr, 8));
            at += 3;
        } else if (inLiteral) {
            bytes += code[at];
        }
    }
    return bytes;
}

// The words and counts of a source that build-word-list wrote.
Words wordsOfSource(const std::string& source) {
    const std::size_t words = source.find("kWords[] =");
    const std::size_t counts = source.find("kCounts[] = {");
    if (words == std::string::npos || counts == std::string::npos) {
        return {};
    }
    std::istringstream text(literalBytes(std::string_view(source).substr(words, counts - words)));
    std::istringstream numbers(source.substr(counts + 13, source.find('}', counts) - counts - 13));
    Words counted;
    std::string word;
    unsigned count = 0;
    char comma = 0;
    while (text >> word && numbers >> count >> comma) {
        counted.emplace_back(word, count);
    }
    return counted;
}

// The sources in a folder of their own, as the packages lay them out: the fortunes' UTF-8
// files with their indexes and Latin-1 twins, and a subfolder of those not installed by default.
class SourceFiles {
  public:
    SourceFiles() {
        fs::create_directories(folder_.path() / "fortunes/off");
        write("fortunes/animales.fortunes.u8", kFortunes);
        write("fortunes/animales.fortunes", "gato gato gato\n");
        write("fortunes/animales.fortunes.dat", "gato gato gato\n");
        write("fortunes/ninos.fortunes.u8", kMoreFortunes);
        write("fortunes/off/gatos.fortunes.u8", "gato gato gato\n");
        write("spanish", kWordList);
        write("es_ES.dic", kHunspell);
        write("blocklist.txt", kBlocklist);
    }

    fs::path file(const std::string& name) const { return folder_.path() / name; }
    void write(const std::string& name, std::string_view bytes) const {
        folder_.write(name, bytes);
    }

    // The tool run on the files, asking for this few words at least; "" leaves its own floor.
    test_support::CommandResult run(const std::string& fewest = "1") const {
        std::vector<std::string> arguments{BUILD_WORD_LIST};
        if (!fewest.empty()) {
            arguments.insert(arguments.end(), {"--fewest", fewest});
        }
        for (const char* name : {"fortunes", "spanish", "es_ES.dic", "blocklist.txt", "out.cpp"}) {
            arguments.push_back(file(name).string());
        }
        return test_support::runCommand(arguments);
    }

  private:
    test_support::TempFolder folder_;
};

TEST(BuildWordListTest, KeepsTheSpelledWordsOfTheFortunesTextsWithTheirCounts) {
    const SourceFiles files;
    const test_support::CommandResult result = files.run();
    ASSERT_EQ(result.status, 0) << result.err;
    // Seen twice or more, most frequent first: "rosa" and "ríe" are spelled by no list in small
    // letters, "b" is a letter, "perro" is blocked, "gato2" and "l'casa" are no words. Seen
    // once, only the words of rare letters: "aquí", "kilo" and "niño", not "pan".
    const Words expected{{"gato", 5}, {"el", 4},      {"come", 3}, {"leche", 3},  {"de", 2},
                         {"y", 2},    {"aqu\xA1", 1}, {"kilo", 1}, {"ni\xA4o", 1}};
    EXPECT_EQ(wordsOfSource(test_support::readFile(files.file("out.cpp"))), expected);
}

TEST(BuildWordListTest, StopsWithTheReasonAndWritesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> removed;
        const char* blocklist;  // written over the blocklist when not null
        const char* fewest;
        const char* reason;  // in the message
    };
    const Case cases[] = {
        {"no fortunes folder", {"fortunes"}, nullptr, "1", "fortunes"},
        {"no fortunes in the folder",
         {"fortunes/animales.fortunes.u8", "fortunes/ninos.fortunes.u8"},
         nullptr,
         "1",
         "no fortunes"},
        {"no word list", {"spanish"}, nullptr, "1", "spanish"},
        {"no hunspell list", {"es_ES.dic"}, nullptr, "1", "es_ES.dic"},
        {"no blocklist", {"blocklist.txt"}, nullptr, "1", "blocklist.txt"},
        {"every word blocked",
         {},
         "perro\ngato\nel\ncome\nleche\nde\ny\naqu\xC3\xAD\nkilo\nni\xC3\xB1o\n",
         "1",
         "no word is left"},
        {"a blocklist line of two words", {}, "gato el\n", "1", "gato el"},
        {"fewer words than a course takes", {}, nullptr, "", "fewer than 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceFiles files;
        for (const std::string& name : c.removed) {
            fs::remove_all(files.file(name));
        }
        if (c.blocklist) {
            files.write("blocklist.txt", c.blocklist);
        }
        const test_support::CommandResult result = files.run(c.fewest);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("build-word-list: "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(files.file("out.cpp")));
    }
}

}  // namespace

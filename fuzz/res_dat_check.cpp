#include "res_dat_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "platform/item_reader.h"
#include "platform/number_format.h"
#include "results/high_scores.h"
#include "support/memory_file_store.h"
#include "support/shot_text.h"

namespace fuzz_checks {

namespace {

constexpr char kFileName[] = "res.dat";
constexpr int kEntries = kHighScoreEntries;
// The shot comes at the table's first poll, when it is drawn; the key just after the 10 ms in
// which the wait throws away the keys typed ahead.
constexpr char kShowTable[] = "shot table.png\ngap 0.011\nkey a\n";

using Entry = HighScoreEntry;

void require(bool holds, const std::string& what) {
    if (!holds) {
        throw BrokenRule(what);
    }
}

}  // namespace

std::string nameAsWritten(std::string_view name) {
    std::string kept;
    for (const char c : name) {
        if (c != '"' && c != '\r' && c != '\n' && c != '\x1A') {
            kept += c;
        }
    }
    return kept;
}

HighScoreEntries readHighScoreEntries(std::string_view bytes) {
    platform::ItemReader reader{std::string(bytes)};
    HighScoreEntries entries{};
    for (Entry& entry : entries) {
        if (reader.atEnd()) {
            break;
        }
        const std::optional<double> score = reader.readNumber();
        require(score.has_value(), "a number item begins but cannot be read");
        require(std::isfinite(*score) && std::fabs(*score) <= std::numeric_limits<float>::max(),
                "a score outside the single-precision range was read");
        entry.score = static_cast<float>(*score);
        if (reader.atEnd()) {
            break;
        }
        std::optional<std::string> name = reader.readString();
        require(name.has_value(), "a string item begins but cannot be read");
        entry.name = std::move(*name);
    }
    return entries;
}

namespace {

std::string line(const Entry& entry) {
    std::string score = platform::numberToText(entry.score);
    if (!score.empty() && score.front() == ' ') {
        score.erase(0, 1);
    }
    return score + ",\"" + nameAsWritten(entry.name) + "\"\r\n";
}

bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// The table on the screen: the title, and each entry's place, score and (when it fits its
// column and prints as plain text) name on its row.
void checkShown(const platform::headless::Shot& table, const std::vector<Entry>& entries) {
    using test_support::textAt;
    require(textAt(table, 1, 11, 19) == "MAESTROS DEL TECLEO", "the title is not shown");
    for (int k = 1; k <= kEntries; ++k) {
        const int row = 2 * k + 6;
        const Entry& entry = entries.at(static_cast<std::size_t>(k - 1));
        // A score too wide for its picture runs on into the name column, where the name that
        // follows covers it.
        const std::string score = platform::formatPicture("#####", entry.score).substr(0, 8);
        require(textAt(table, row, 15, score.size()) == score,
                "entry " + std::to_string(k) + " does not show its score " + score);
        if (printable(entry.name) && entry.name.size() <= 18) {
            require(textAt(table, row, 23, entry.name.size()) == entry.name,
                    "entry " + std::to_string(k) + " does not show its name");
        }
    }
}

// Scores are written with seven significant digits: whole scores below 10,000,000 read back
// exactly, any other one to within that precision.
bool readsBackAs(float written, float read) {
    if (written == std::trunc(written) && std::fabs(written) < 1e7F) {
        return read == written;
    }
    return std::fabs(read - written) <= 1e-6 * std::fabs(written);
}

// The entries that the rewritten file must hold, in order.
std::vector<Entry> best(const HighScoreEntries& stored, const Entry& offered) {
    std::vector<Entry> all(stored.begin(), stored.end());
    all.push_back(offered);
    std::stable_sort(all.begin(), all.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    all.pop_back();
    return all;
}

enum class Rewrite { Works, Fails };

// Shows the table for the offered entry with the file holding the bytes, and checks what is
// written and shown. A rewrite that fails must end the program with the file's name and the
// system's reason, and leave the old file as it was.
void offer(std::string_view bytes, const HighScoreEntries& stored, const Entry& offered,
           Rewrite rewrite) {
    constexpr char kReason[] = "No space left on device";
    test_support::MemoryFileStore store;
    store.files[kFileName] = std::string(bytes);
    if (rewrite == Rewrite::Fails) {
        store.replaceFailure = kReason;
    }
    test_support::ScriptedPlatform machine(kShowTable, store);
    const bool enters = offered.score > stored.back().score;
    try {
        results::showHighScores(offered.score, offered.name, machine.platform());
        require(!enters || rewrite == Rewrite::Works, "a failed rewrite did not stop the program");
    } catch (const platform::FatalError& error) {
        require(enters && rewrite == Rewrite::Fails,
                std::string("the table stopped the program: ") + error.what());
        require(std::string(error.what()) == std::string(kFileName) + ": " + kReason,
                std::string("the stop does not name the file and the reason: ") + error.what());
        require(store.files[kFileName] == bytes, "a failed rewrite changed the file");
        return;
    }

    std::vector<Entry> shown(stored.begin(), stored.end());
    if (enters) {
        shown = best(stored, offered);
        std::string expected;
        for (const Entry& entry : shown) {
            expected += line(entry);
        }
        require(store.replacements == 1, "an entry that enters must rewrite the file once");
        const std::string& written = store.files[kFileName];
        require(written == expected, "the rewritten file is not the five best entries in order");
        // The file reads back as the table shown, but for what a line cannot hold.
        const HighScoreEntries again = readHighScoreEntries(written);
        for (std::size_t k = 0; k < again.size(); ++k) {
            require(readsBackAs(shown[k].score, again[k].score),
                    "score " + std::to_string(k + 1) + " does not read back");
            require(again[k].name == nameAsWritten(shown[k].name),
                    "name " + std::to_string(k + 1) + " does not read back");
        }
    } else {
        require(store.replacements == 0, "an entry that does not enter must not write the file");
        require(store.files[kFileName] == bytes, "the file changed although nothing entered");
    }
    require(machine.shots().size() == 1, "the table was not shown before its key");
    checkShown(machine.shots().front(), shown);
}

}  // namespace

std::optional<std::string> checkHighScoreFile(std::string_view bytes) {
    try {
        const HighScoreEntries stored = readHighScoreEntries(bytes);
        offer(bytes, stored, {0, ""}, Rewrite::Works);
        offer(bytes, stored, {123456, "LUIS MIGUEL"}, Rewrite::Works);
        offer(bytes, stored, {123456, "LUIS MIGUEL"}, Rewrite::Fails);
    } catch (const BrokenRule& broken) {
        return broken.what();
    } catch (const std::exception& error) {
        return std::string("the table threw: ") + error.what();
    }
    return std::nullopt;
}

}  // namespace fuzz_checks

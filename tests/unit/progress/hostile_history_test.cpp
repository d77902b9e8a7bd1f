// A progreso.csv that is not as the game writes it: the game plays on, the screen shows what it
// can read, and a record that can be added is added on a line of its own. What cannot be
// written is said once.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/posix/disk_files.h"
#include "progress/history_file.h"
#include "progress_script.h"
#include "support/child_setup.h"
#include "support/memory_file_store.h"
#include "support/replay_support.h"
#include "support/shot_text.h"

namespace progress_test {
namespace {

using progress::kHistoryName;

// Unlike a line split from the file, this holds its CR LF, so it can be joined to records and
// compared with the raw start of a file.
const std::string kHeader =
    "Fecha,Ejercicio,Frase,Segundos,Pulsaciones,Correctas,Pulsaciones por minuto,"
    "Correctas por minuto,Efectividad,Rival por minuto,Ganador,Final,Teclas esperadas,"
    "Teclas pulsadas,Puntuacion,Texto\r\n";
// A line of the older form, without the text's column, whose figures agree with each other: 21
// keys in 4 s make 315 a minute, 20 right ones make 300, and 20 of 21 is 95 %. The one miss is the
// q typed for S.
const std::string kRecord =
    "2026-01-04T10:00:00+01:00,FRASE SIMPLE,1,4.00,21,20,315,300,95,,,completada,S,q,\r\n";

// Replaces what the file held. The stream is a temporary, so the file is closed and its bytes
// handed over before the function returns.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as empty, which the permissions test relies on when its child
// wrote nothing.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A record with one field put otherwise.
std::string withField(std::size_t index, const std::string& value) {
    // The CR LF is taken off here and put back at the end, so that it never counts as part of the
    // last field.
    std::string line = kRecord.substr(0, kRecord.size() - 2);
    std::size_t start = 0;
    for (std::size_t field = 0; field < index; ++field) {
        start = line.find(',', start) + 1;
    }
    // Fields count from 0 and commas can be counted plainly, as kRecord has no quoted field.
    // withField(2, "33") passes two commas and puts 33 where the phrase number 1 stood.
    const std::size_t end = line.find(',', start);
    return line.replace(start, end - start, value) + "\r\n";
}

// Whether the game's own record can be added. With No, the game must say so in exactly one line.
enum class Kept { Yes, No };

// The make functions are plain pointers, so the lambdas in the table can capture nothing and get
// all they need from the path.
struct HostileCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    std::size_t recordsRead;  // before the game adds its own
    Kept kept;
};

const HostileCase kCases[] = {
    {"a torn last line",
     [](const std::filesystem::path& file) {
         // The first 40 characters end just after the phrase number, with no CR LF. The whole
         // record still reads, and the next one must not be joined to the torn piece.
         writeFile(file, kHeader + kRecord + kRecord.substr(0, 40));
     },
     1, Kept::Yes},
    {"100 MB of nothing before the records",
     [](const std::filesystem::path& file) {
         writeFile(file, "");
         // Growing an empty file fills it with zero bytes. The CR LF appended next ends that run,
         // so both records stand on lines of their own.
         std::filesystem::resize_file(file, 100 * 1024 * 1024);
         std::ofstream(file, std::ios::binary | std::ios::app) << "\r\n" << kRecord << kRecord;
     },
     2, Kept::Yes},
    {"binary junk",
     [](const std::filesystem::path& file) {
         std::string junk;
         // As 131 is odd, each run of 256 steps gives every byte value once, quotes and zeros
         // included, and the same bytes on every run. A CR is always followed by 144, never by LF,
         // so the junk has no line end at all.
         for (int byte = 0; byte < 5000; ++byte) {
             junk += static_cast<char>(byte * 131 % 256);
         }
         writeFile(file, junk);
     },
     0, Kept::Yes},
    {"a wrong header",
     [](const std::filesystem::path& file) { writeFile(file, "Date;Exercise\r\n" + kRecord); }, 1,
     Kept::Yes},
    {"figures out of range",
     [](const std::filesystem::path& file) {
         // Each altered line breaks one rule: a phrase past 32, more than 100 %, negative time, 22
         // right of 21 keys, a date in words, an unknown exercise, two expected keys for one
         // typed, an unknown ending. Only the untouched record at the end reads.
         writeFile(file, kHeader + withField(2, "33") + withField(8, "101") +
                             withField(3, "-1.00") + withField(5, "22") + withField(0, "ayer") +
                             withField(1, "OTRA COSA") + withField(12, "Sx") +
                             withField(11, "a medias") + kRecord);
     },
     1, Kept::Yes},
    {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
     0, Kept::No},
    {"a link to a device",
     [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
     0, Kept::No},
};

TEST(HostileHistory, TheGamePlaysOnAndTheScreenShowsWhatItCanRead) {
    // F2 at the menu, then a phrase typed whole, and "n" at the question.
    const std::string toPrompt =
        "key space\nwait 0.5\nkey f2\nwait 0.2\nshot progress.png\n"
        "key x\nwait 0.2\nkey enter\nwait 0.5\n";
    // The phrase is looked up with the same keys that open the final script, F2 included, so a
    // change to toPrompt reaches both.
    const std::string phrase = phraseAfter(toPrompt);
    const std::string script =
        toPrompt + "key space\n" + typing(phrase) + "wait 0.3\nkey space\nwait 0.5\nkey n\n";
    for (const HostileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const test_support::TempFolder folder;
        const std::filesystem::path file = folder.path() / kHistoryName;
        c.make(file);
        platform::DiskFileStore store(folder.path());
        // Counted before the game runs, as the game adds a record of its own to the same folder.
        EXPECT_EQ(
            progress::HistoryFile(store, [](const std::string&) {}).readNewest().records.size(),
            c.recordsRead);

        test_support::ProgressGame game(script, store);
        ASSERT_EQ(game.run(), 0);
        const platform::headless::Shot& shown = game.shots().at(0);
        EXPECT_EQ(test_support::textAt(shown, 1, 35, 11), "TU PROGRESO");
        // The picture is taken before the phrase is typed, so it shows the count without the new
        // record. With nothing to read, only the first letter of the other message is compared.
        const std::string firstLine =
            c.recordsRead == 0 ? "A" : "Frases escritas: " + std::to_string(c.recordsRead);
        EXPECT_EQ(test_support::textAt(shown, 3, 3, firstLine.size()), firstLine);

        if (c.kept == Kept::No) {
            ASSERT_EQ(game.notKept().size(), 1U);
            // The line must begin with the file's full path; the reason after it differs between
            // the folder and the device and is left open.
            EXPECT_EQ(game.notKept()[0].find(file.string()), 0U) << game.notKept()[0];
            continue;
        }
        EXPECT_TRUE(game.notKept().empty());
        const progress::NewestRecords after =
            progress::HistoryFile(store, [](const std::string&) {}).readNewest();
        // This count is what catches a bad join: in the torn case, a record glued to the 40 loose
        // characters would not parse, and the total would stay at 1.
        ASSERT_EQ(after.records.size(), c.recordsRead + 1);
        EXPECT_EQ(after.records.back().phrase, phraseIndexOf(phrase));
        // The record starts a line of its own, whatever the file ended with.
        const std::string bytes = store.readEnd(kHistoryName, 4096).bytes;
        EXPECT_TRUE(bytes.ends_with("\r\n"));
    }
}

// A clock set back, and two records of the same second: every record is kept and read in the
// order the file holds them.
TEST(HostileHistory, RecordsOfAClockSetBackStayInFileOrder) {
    test_support::MemoryFileStore store;
    progress::HistoryFile file(store, [](const std::string&) {});
    const std::string times[] = {"2026-01-05T12:00:00+00:00", "2026-01-05T12:00:00+00:00",
                                 "2025-12-31T08:00:00+00:00"};
    for (int at = 0; at < 3; ++at) {
        progress::HistoryRecord record =
            *progress::parseHistoryLine(kRecord.substr(0, kRecord.size() - 2));
        record.when = times[at];
        // Two of the times are equal, so the phrase number is what tells those records apart when
        // the order is checked.
        record.phrase = at + 1;
        file.append(record);
    }
    const progress::NewestRecords read = file.readNewest();
    ASSERT_EQ(read.records.size(), 3U);
    for (int at = 0; at < 3; ++at) {
        EXPECT_EQ(read.records[static_cast<std::size_t>(at)].when, times[at]);
        EXPECT_EQ(read.records[static_cast<std::size_t>(at)].phrase, at + 1);
    }
    // The store began empty, so the first append had to write the header before its record.
    EXPECT_TRUE(store.files[kHistoryName].starts_with(kHeader));
}

// As a user whom permissions bind (as root, "nobody" in a folder of root's), a folder that may
// not be written: the phrases play, the table is read, and one line says the history is not kept.
TEST(HostileHistory, AFolderThatMayNotBeWrittenSaysOnceThatTheHistoryIsNotKept) {
    const std::string first = phraseAfter(kToSimplePrompt);
    // Goes on to a second phrase, so that two records fail to be written while only one line about
    // it is expected.
    const std::string toSecond = std::string(kToSimplePrompt) + "key space\n" + typing(first) +
                                 "wait 0.3\nkey space\nwait 0.5\nkey s\nwait 0.5\nkey enter\n"
                                 "wait 0.5\n";
    const std::string script = toSecond + "key space\n" + typing(phraseAfter(toSecond)) +
                               "wait 0.3\nkey space\nwait 0.5\nkey n\n";
    const test_support::TempFolder folder;
    // Nobody may write here, but others may still read and enter, so that an unprivileged child
    // can use a folder that root owns.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
    // The child is a process of its own and its strings are lost with it, so it leaves its lines
    // in this file. It lies outside the locked folder, and the process number keeps test runs at
    // the same time apart.
    const std::filesystem::path said = std::filesystem::temp_directory_path() /
                                       ("mecanografia-said-" + std::to_string(::getpid()));
    // Rights are given up only in the child, so the test process keeps its own for the clean-up
    // and for later tests.
    const int status = reliability_test::runInChild([&] {
        if (::geteuid() == 0 && !reliability_test::becomeUnprivileged()) {
            return reliability_test::kNotPermittedHere;
        }
        platform::DiskFileStore store(folder.path());
        test_support::ProgressGame game(script, store);
        const std::optional<int> played = game.run();
        std::string lines;
        for (const std::string& line : game.notKept()) {
            lines += line + "\n";
        }
        writeFile(said, lines);
        // A game that ended without a result gives -1, so it cannot pass for the expected 0.
        return played.value_or(-1);
    });
    // Done before any check or skip, so that the folder has its owner's rights back however the
    // child ended.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    const std::string lines = readFile(said);
    // When the child stopped early there is no file to remove, which is not an error.
    std::filesystem::remove(said);
    if (status == reliability_test::kNotPermittedHere) {
        GTEST_SKIP() << "this machine has no unprivileged user";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines, (folder.path() / kHistoryName).string() + ": Permission denied\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / kHistoryName));
}

}  // namespace
}  // namespace progress_test

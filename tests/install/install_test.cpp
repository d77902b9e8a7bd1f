// The game as a player gets it: installed with `make install` (which runs `cmake --install` with
// PREFIX and DESTDIR) into a throw-away root, checked by the desktop's own validators, and started
// from its desktop entry under Xvfb.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "backends/posix/disk_files.h"
#include "keyboard/key_icon.h"
#include "platform/files.h"
#include "support/desktop_session.h"
#include "support/install_files.h"
#include "support/read_file.h"
#include "support/replay_support.h"
#include "support/run_command.h"
#include "support/speech_server.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr char kPrefix[] = "/usr";
const std::string kAppId = MECANO_APP_ID;

using test_support::CommandResult;
using test_support::filesUnder;
using test_support::runCommand;

// The build installed once for the whole test program, as `make install PREFIX=/usr
// DESTDIR=<root>` does it.
const fs::path& installRoot() {
    static const test_support::TempFolder root;
    static const bool installed = [] {
        const CommandResult install =
            runCommand({MECANO_CMAKE, "--install", BINARY_DIR, "--prefix", kPrefix},
                       {{"DESTDIR", root.path()}});
        EXPECT_EQ(install.status, 0) << install.out << install.err;
        return install.status == 0;
    }();
    if (!installed) {
        ADD_FAILURE() << "the build did not install";
    }
    return root.path();
}

fs::path installed(const std::string& file) {
    return installRoot() / (std::string(kPrefix).substr(1) + "/" + file);
}

// The command line of a group of the entry (the entry's own, or an action's), split at its
// blanks; it has no field codes.
std::vector<std::string> execLine(const std::string& group = "Desktop Entry") {
    std::ifstream entry(installed("share/applications/" + kAppId + ".desktop"));
    std::vector<std::string> words;
    bool inGroup = false;
    for (std::string line; std::getline(entry, line);) {
        if (line.starts_with("[")) {
            inGroup = line == "[" + group + "]";
        } else if (inGroup && line.starts_with("Exec=")) {
            std::stringstream split(line.substr(5));
            for (std::string word; split >> word;) {
                words.push_back(word);
            }
        }
    }
    return words;
}

class InstallTest : public testing::Test {
  protected:
    static CommandResult runTool(const std::vector<std::string>& arguments) {
        if (!test_support::onPath(arguments.front())) {
            ADD_FAILURE() << arguments.front() << " is not installed (scripts/setup installs it)";
            return {};
        }
        return runCommand(arguments);
    }
};

TEST_F(InstallTest, PutsEveryFileUnderThePrefixAndNothingElse) {
    const fs::path root = installRoot();
    EXPECT_EQ(filesUnder(root), test_support::installedFiles(std::string(kPrefix).substr(1), kAppId,
                                                             "mecanografia.6"));
    const fs::perms mode = fs::status(installed("bin/mecanografia")).permissions();
    EXPECT_NE(mode & fs::perms::others_exec, fs::perms::none);
    EXPECT_EQ(test_support::readFile(installed("share/mecanografia/res.dat")),
              test_support::shippedFile("res.dat"));
    EXPECT_NE(test_support::readFile(installed("share/doc/mecanografia/copyright"))
                  .find("License: GPL-3+"),
              std::string::npos);
}

// Each icon is the lit key that the game paints, at its size: the window's icon is the same.
// The key keeps a margin of black around it, and its letter is in the middle of the icon.
TEST_F(InstallTest, IconsAreTheKeyThatTheGamePaints) {
    for (const int size : test_support::kInstalledIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const test_support::PalettePicture icon = test_support::readPalettePng(
            installed("share/icons/hicolor/" + folder + "/apps/" + kAppId + ".png"));
        platform::DiskFileStore noFiles;
        platform::headless::HeadlessPlatform machine(platform::headless::Script{}, noFiles);
        const keyboard::IconPicture painted = keyboard::paintKeyIcon(size, machine.screen());
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        EXPECT_EQ(icon.pixels, painted.pixels) << size;
        // A black margin of a sixteenth, then the yellow outline of the lit key, its face grey.
        const int margin = size / 16;
        EXPECT_EQ(icon.pixel(0, 0), 0) << size;
        EXPECT_EQ(icon.pixel(size / 2, margin - 1), 0) << size;
        EXPECT_EQ(icon.pixel(margin, margin), 14) << size;
        EXPECT_EQ(icon.pixel(size - 1 - margin, size - 1 - margin), 14) << size;
        EXPECT_EQ(icon.pixel(size / 2, size * 13 / 16), 7) << size;
        // The letter's ink (dark grey on the face) has its middle at the icon's, to a pixel.
        int left = size, right = -1, top = size, bottom = -1;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (icon.pixel(x, y) == 8) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        ASSERT_LT(left, right) << size << ": no letter";
        EXPECT_NEAR((left + right) / 2.0, size / 2.0, 1.0) << size;
        EXPECT_NEAR((top + bottom) / 2.0, size / 2.0, 1.0) << size;
    }
}

TEST_F(InstallTest, DesktopEntryMetainfoAndManPagePassTheirValidators) {
    // The entry starts the program itself, which lintian finds in the package; the program
    // chooses the data folder for the scores on its own.
    EXPECT_EQ(execLine(), std::vector<std::string>{"mecanografia"});
    const CommandResult entry =
        runTool({"desktop-file-validate", installed("share/applications/" + kAppId + ".desktop")});
    EXPECT_EQ(entry.status, 0) << entry.out << entry.err;
    // Not even a hint: a warning of two main categories puts the game twice in some menus.
    EXPECT_EQ(entry.out, "");

    const std::string desktopEntry =
        test_support::readFile(installed("share/applications/" + kAppId + ".desktop"));
    EXPECT_NE(desktopEntry.find("\nComment[es]=Aprende mecanograf\xC3\xAD"
                                "a en espa\xC3\xB1ol"),
              std::string::npos)
        << desktopEntry;

    const CommandResult metainfo =
        runTool({"appstreamcli", "validate", "--no-net",
                 installed("share/metainfo/" + kAppId + ".metainfo.xml")});
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
    const std::string metainfoText =
        test_support::readFile(installed("share/metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_NE(metainfoText.find("<summary xml:lang=\"es\">Curso y juego de mecanograf\xC3\xAD"
                                "a en espa\xC3\xB1ol</summary>"),
              std::string::npos);
    EXPECT_NE(metainfoText.find("<p xml:lang=\"es\">"), std::string::npos);

    const CommandResult catalogue =
        runTool({"msgunfmt", "--output-file=/dev/null",
                 installed("share/locale/es/LC_MESSAGES/mecanografia.mo")});
    EXPECT_EQ(catalogue.status, 0) << catalogue.err;

    // Both man pages, the Spanish one as a Spanish system's man finds it.
    const std::vector<std::pair<std::string, std::vector<const char*>>> pages = {
        {"share/man/man6/mecanografia.6",
         {"F11", "Alt+Enter", "F12", "Closing the window", "XDG_DATA_HOME", "MECANOGRAFIA_SCORES",
          "EXIT STATUS", "\\-h", MECANO_VERSION}},
        {"share/man/es/man6/mecanografia.6",
         {"F11", "Alt+Intro", "F12", "Cerrar la ventana", "XDG_DATA_HOME", "MECANOGRAFIA_SCORES",
          "ESTADO DE SALIDA", "\\-h", MECANO_VERSION}},
    };
    for (const auto& [page, topics] : pages) {
        const CommandResult check = runTool({"groff", "-man", "-ww", "-z", installed(page)});
        EXPECT_EQ(check.status, 0) << page;
        EXPECT_EQ(check.err, "") << page << ": groff warns";
        const std::string text = test_support::readFile(installed(page));
        for (const char* topic : topics) {
            EXPECT_NE(text.find(topic), std::string::npos) << page << ": " << topic;
        }
        // Nothing of the build is told to an installed game's player.
        EXPECT_EQ(text.find("make "), std::string::npos) << page;
    }
}

TEST_F(InstallTest, LicenseTermsAgreeEverywhere) {
    const std::string metainfo =
        test_support::readFile(installed("share/metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<project_license>GPL-3.0-or-later</project_license>"),
              std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" MECANO_VERSION "\""), std::string::npos);
    const std::string copyright =
        test_support::readFile(installed("share/doc/mecanografia/copyright"));
    EXPECT_NE(copyright.find("either version 3 of the License, or\n (at your option) any later"),
              std::string::npos);
    const std::string license = test_support::readFile(fs::path(SOURCE_DIR) / "LICENSE");
    EXPECT_NE(license.find("GNU GENERAL PUBLIC LICENSE\n                       Version 3"),
              std::string::npos);
}

TEST_F(InstallTest, HelpAndVersionEndAtOnceWithoutAWindow) {
    const std::string game = installed("bin/mecanografia");
    const CommandResult help = runCommand({game, "--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    for (const char* topic : {"Usage: mecanografia", "F11", "Alt+Enter", "F12", "res.dat",
                              "XDG_DATA_HOME", "-h, --help", "--version"}) {
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
    const CommandResult shortHelp = runCommand({game, "-h"});
    EXPECT_EQ(shortHelp.status, 0) << shortHelp.err;
    EXPECT_EQ(shortHelp.out, help.out);
    const CommandResult version = runCommand({game, "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "mecanografia " MECANO_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// The catalogue against the sources: the committed template holds every text that the sources
// mark for translation, and no other, and the Spanish catalogue translates each of them, none
// left fuzzy.
TEST_F(InstallTest, EveryTextHasItsSpanishInTheCatalogue) {
    const test_support::TempFolder work;
    const std::string fresh = (work.path() / "fresh.pot").string();
    const CommandResult extracted =
        runCommand({MECANO_CMAKE, "-DSOURCE=" SOURCE_DIR, "-DOUTPUT=" + fresh, "-P",
                    SOURCE_DIR "/cmake/extract_texts.cmake"});
    ASSERT_EQ(extracted.status, 0) << extracted.out << extracted.err;
    const std::string po = SOURCE_DIR "/po/";
    const std::vector<std::vector<std::string>> comparisons = {
        {"msgcmp", "--use-untranslated", po + "mecanografia.pot", fresh},
        {"msgcmp", "--use-untranslated", fresh, po + "mecanografia.pot"},
        {"msgcmp", po + "es.po", fresh},
        {"msgfmt", "--check", "--output-file=/dev/null", po + "es.po"},
    };
    for (const std::vector<std::string>& command : comparisons) {
        const CommandResult result = runTool(command);
        EXPECT_EQ(result.status, 0) << command[command.size() - 2] << ":\n" << result.err;
    }
}

// A Spanish locale of the tests' own, compiled from the system's locale sources for LOCPATH, so
// that no locale needs to be installed on the machine.
fs::path spanishLocales() {
    static const test_support::TempFolder folder;
    static const bool made = [] {
        const CommandResult compiled = runCommand(
            {"localedef", "-i", "es_ES", "-f", "UTF-8", (folder.path() / "es_ES.UTF-8").string()});
        EXPECT_EQ(compiled.status, 0) << compiled.out << compiled.err;
        return compiled.status == 0;
    }();
    if (!made) {
        ADD_FAILURE() << "no Spanish locale (the locales package holds its sources)";
    }
    return folder.path();
}

// The help and the one-line messages speak the system's language through the installed
// catalogue; a language that the system does not have, or none, leaves them in English, and the
// C locale stays English whatever the list of languages says.
TEST_F(InstallTest, HelpAndMessagesSpeakTheSystemsLanguage) {
    const std::string game = installed("bin/mecanografia");
    const std::string locales = spanishLocales();
    const test_support::TempFolder noLocales;
    struct Case {
        const char* name;
        std::vector<test_support::EnvironmentChange> environment;
        bool spanish;
    };
    const std::vector<Case> cases = {
        {"a Spanish system", {{"LANG", "es_ES.UTF-8"}, {"LOCPATH", locales}}, true},
        {"Spanish messages",
         {{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LOCPATH", locales}},
         true},
        {"Spanish first among the languages", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "es:en"}}, true},
        {"an English system", {{"LANG", "C.UTF-8"}}, false},
        {"English messages on a Spanish system",
         {{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "C.UTF-8"}, {"LOCPATH", locales}},
         false},
        {"a Spanish system without its locale",
         {{"LANG", "es_ES.UTF-8"}, {"LOCPATH", noLocales.path().string()}},
         false},
        {"the C locale", {{"LC_ALL", "C"}, {"LANGUAGE", "es"}}, false},
    };
    for (const Case& c : cases) {
        std::vector<test_support::EnvironmentChange> environment = {
            {"LC_ALL", std::nullopt},  {"LC_MESSAGES", std::nullopt},
            {"LANG", std::nullopt},    {"LANGUAGE", std::nullopt},
            {"LOCPATH", std::nullopt}, {"MECANOGRAFIA_SCORES", std::nullopt}};
        environment.insert(environment.end(), c.environment.begin(), c.environment.end());
        const CommandResult help = runCommand({game, "--help"}, environment);
        EXPECT_EQ(help.status, 0) << c.name;
        EXPECT_TRUE(help.out.starts_with(
            c.spanish ? "Uso: mecanografia [--voice] [--lecciones] [--textos ARCHIVO]\n"
                      : "Usage: mecanografia [--voice] [--lecciones] [--textos FILE]\n"))
            << c.name << ":\n"
            << help.out;
        EXPECT_EQ(help.out.find(c.spanish ? "Usage" : "Opciones"), std::string::npos) << c.name;
        // A terminal of 80 columns shows every line whole: characters are counted, not bytes.
        std::size_t lineStart = 0;
        for (std::size_t end = help.out.find('\n'); end != std::string::npos;
             end = help.out.find('\n', lineStart)) {
            const std::string line = help.out.substr(lineStart, end - lineStart);
            const auto characters = std::count_if(line.begin(), line.end(), [](char byte) {
                return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
            });
            EXPECT_LE(characters, 80) << c.name << ": " << line;
            lineStart = end + 1;
        }

        const CommandResult refused = runCommand({game, "-x"}, environment);
        EXPECT_EQ(refused.status, 2) << c.name;
        EXPECT_EQ(refused.err, c.spanish ? "mecanografia: argumento desconocido \xC2\xAB-x\xC2\xBB "
                                           "(v\xC3\xA9"
                                           "ase mecanografia --help)\n"
                                         : "mecanografia: unknown argument '-x' (see mecanografia "
                                           "--help)\n")
            << c.name;

        const CommandResult noDisplay = runCommand({game}, environment);
        EXPECT_EQ(noDisplay.status, 1) << c.name;
        EXPECT_EQ(noDisplay.err,
                  c.spanish ? "mecanografia: no hay pantalla en la que abrir la ventana (no est"
                              "\xC3\xA1n definidas ni DISPLAY ni WAYLAND_DISPLAY)\n"
                            : "mecanografia: no display to open the window on (neither DISPLAY "
                              "nor WAYLAND_DISPLAY is set)\n")
            << c.name;
    }
}

TEST_F(InstallTest, AnyOtherArgumentIsNamedInOneLineWithStatusTwo) {
    const std::string game = installed("bin/mecanografia");
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},         {"-x"},        {"play"},           {"--help=all"}, {""},
        {"--help", "extra"}, {"-h", "-hh"}, {"--version", "-v"}};
    for (const std::vector<std::string>& arguments : cases) {
        std::vector<std::string> command{game};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const CommandResult result = runCommand(command);
        const std::string named = arguments.back();
        EXPECT_EQ(result.status, 2) << named;
        EXPECT_EQ(result.out, "") << named;
        EXPECT_EQ(result.err,
                  "mecanografia: unknown argument '" + named + "' (see mecanografia --help)\n");
    }
    const CommandResult setting = runCommand({game}, {{"MECANOGRAFIA_SCORES", "home"}});
    EXPECT_EQ(setting.status, 2);
    EXPECT_EQ(setting.err,
              "mecanografia: MECANOGRAFIA_SCORES=home means nothing; it may only be \"data\"\n");
}

// A fifth score below 0, so that the 0 that "PUNTUACIONES" offers enters and the file is
// rewritten.
constexpr char kStored[] =
    "900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n-1,\"EVA\"\r\n";
constexpr char kRewritten[] =
    "900,\"ANA\"\r\n700,\"BEA\"\r\n500,\"CARLOS\"\r\n300,\"DANI\"\r\n0,\"\"\r\n";

// The installed game, started from its desktop entry with the home folder as its working folder,
// as a desktop starts it.
class DesktopStartTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!test_support::onPath("Xvfb") || !test_support::onPath("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs them)";
        }
        ASSERT_FALSE(server_.display().empty()) << "Xvfb did not start";
        command_.arguments = execLine();
        ASSERT_FALSE(command_.arguments.empty()) << "no Exec line";
        for (const std::string& word : command_.arguments) {
            ASSERT_EQ(word.find('%'), std::string::npos) << "a field code in the Exec line";
        }
        const char* path = std::getenv("PATH");
        command_.environment = {
            {"PATH", installed("bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
            {"HOME", home_.path()},
            {"XDG_DATA_HOME", std::nullopt},
            {"MECANOGRAFIA_SCORES", std::nullopt},
        };
    }

    fs::path dataFile() const { return home_.path() / ".local/share/mecanografia/res.dat"; }

    // Starts the game in the folder and goes from the title to "PUNTUACIONES", which reads the
    // scores and rewrites them when its 0 enters.
    void showTheTable(GameWindow& window) {
        static const std::vector<platform::headless::Shot> screens =
            headlessShots("wait 0.5\nshot title.png\nkey space\nwait 1\nshot menu.png\n", 2);
        ASSERT_EQ(screens.size(), 2U);
        ASSERT_TRUE(window.start(command_));
        window.waitForScreen(looksLike(screens[0]), "the title");
        EXPECT_TRUE(window.waitUntilResting());
        window.press(" space");
        window.waitForScreen(looksLike(screens[1]), "the main menu");
        window.press(" Down Down Down Down Return");
    }

    XServer server_;
    test_support::TempFolder home_;
    GameCommand command_;
};

TEST_F(DesktopStartTest, KeepsTheScoresInTheDataFolderSeededFromTheInstalledTable) {
    // First start, with a relative XDG_DATA_HOME, which must be ignored: the table is copied
    // to the default data folder.
    command_.environment.push_back({"XDG_DATA_HOME", "relative/data"});
    {
        GameWindow first(server_, home_.path());
        ASSERT_TRUE(first.start(command_));
        EXPECT_TRUE(waitUntil([&] { return fs::exists(dataFile()); }, kStartTimeout));
        EXPECT_EQ(test_support::readFile(dataFile()), test_support::shippedFile("res.dat"));
        ::kill(first.game().pid(), SIGINT);
        EXPECT_EQ(first.game().waitForExit(kStartTimeout), 0) << first.game().standardError();
    }
    EXPECT_FALSE(fs::exists(home_.path() / "relative"));

    // Then the scores there are the game's: "PUNTUACIONES" reads and rewrites them.
    std::ofstream(dataFile(), std::ios::binary) << kStored;
    GameWindow second(server_, home_.path());
    showTheTable(second);
    EXPECT_TRUE(
        waitUntil([&] { return test_support::readFile(dataFile()) == kRewritten; }, kScreenTimeout))
        << test_support::readFile(dataFile());
    ::kill(second.game().pid(), SIGINT);
    EXPECT_EQ(second.game().waitForExit(kStartTimeout), 0) << second.game().standardError();

    // Nothing of the scores is left loose in the home folder, where the screenshots went.
    for (const auto& entry : fs::directory_iterator(home_.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == ".local" || name.ends_with(".png")) << name;
    }
}

// Started from a terminal in a folder that holds a table, as a class shares one, the game plays
// there and makes no data folder; MECANOGRAFIA_SCORES=data keeps to the data folder all the same,
// leaving the folder's table as it was.
TEST_F(DesktopStartTest, TerminalStartPlaysInAFolderThatHoldsATable) {
    command_.arguments = {"mecanografia"};
    const test_support::TempFolder classroom;
    classroom.write("res.dat", kStored);
    {
        GameWindow window(server_, classroom.path());
        showTheTable(window);
        EXPECT_TRUE(waitUntil(
            [&] { return test_support::readFile(classroom.path() / "res.dat") == kRewritten; },
            kScreenTimeout))
            << test_support::readFile(classroom.path() / "res.dat");
        ::kill(window.game().pid(), SIGINT);
        EXPECT_EQ(window.game().waitForExit(kStartTimeout), 0) << window.game().standardError();
        EXPECT_FALSE(fs::exists(home_.path() / ".local"));
    }

    classroom.write("res.dat", kStored);
    fs::create_directories(dataFile().parent_path());
    std::ofstream(dataFile(), std::ios::binary) << kStored;
    command_.environment.push_back({"MECANOGRAFIA_SCORES", "data"});
    GameWindow window(server_, classroom.path());
    showTheTable(window);
    EXPECT_TRUE(
        waitUntil([&] { return test_support::readFile(dataFile()) == kRewritten; }, kScreenTimeout))
        << test_support::readFile(dataFile());
    EXPECT_EQ(test_support::readFile(classroom.path() / "res.dat"), kStored);
    ::kill(window.game().pid(), SIGINT);
    EXPECT_EQ(window.game().waitForExit(kStartTimeout), 0) << window.game().standardError();
}

// The entry's second action, "With voice" (in Spanish "Con voz"), starts the game speaking.
TEST_F(DesktopStartTest, TheActionWithVoiceStartsTheGameSpeaking) {
    if (!test_support::onPath("speech-dispatcher")) {
        GTEST_SKIP() << "speech-dispatcher is not installed (scripts/setup installs it)";
    }
    std::ifstream entry(installed("share/applications/" + kAppId + ".desktop"));
    const std::string text{std::istreambuf_iterator<char>(entry), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\nActions=voice;lessons;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[Desktop Action voice]\nName[es]=Con voz\nName=With voice\n"),
              std::string::npos)
        << text;
    command_.arguments = execLine("Desktop Action voice");
    ASSERT_FALSE(command_.arguments.empty()) << "no Exec line for the action";
    const test_support::TempFolder speechFolder;
    PrivateSpeechServer speech(speechFolder.path());
    ASSERT_TRUE(speech.start()) << speech.log();
    for (const test_support::EnvironmentChange& change : speech.clientEnvironment()) {
        command_.environment.push_back(change);
    }
    GameWindow game(server_, home_.path());
    ASSERT_TRUE(game.start(command_));
    EXPECT_TRUE(speech.waitForSaid("es\tDE DOVU ZOZE")) << speech.log();
    ::kill(game.game().pid(), SIGINT);
    EXPECT_EQ(game.game().waitForExit(kStartTimeout), 0) << game.game().standardError();
}

// The entry's third action, "Lessons" (in Spanish "Lecciones"), starts the game at the course's
// next lesson: with the voice kept on, the lesson's first words are heard before the title's.
TEST_F(DesktopStartTest, TheActionLessonsStartsTheGameAtTheNextLesson) {
    if (!test_support::onPath("speech-dispatcher")) {
        GTEST_SKIP() << "speech-dispatcher is not installed (scripts/setup installs it)";
    }
    std::ifstream entry(installed("share/applications/" + kAppId + ".desktop"));
    const std::string text{std::istreambuf_iterator<char>(entry), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\n[Desktop Action lessons]\nName[es]=Lecciones\nName=Lessons\n"),
              std::string::npos)
        << text;
    command_.arguments = execLine("Desktop Action lessons");
    ASSERT_FALSE(command_.arguments.empty()) << "no Exec line for the action";
    std::filesystem::create_directories(home_.path() / ".config/mecanografia");
    home_.write(".config/mecanografia/voz", "activada\n");
    const test_support::TempFolder speechFolder;
    PrivateSpeechServer speech(speechFolder.path());
    ASSERT_TRUE(speech.start()) << speech.log();
    for (const test_support::EnvironmentChange& change : speech.clientEnvironment()) {
        command_.environment.push_back(change);
    }
    GameWindow game(server_, home_.path());
    ASSERT_TRUE(game.start(command_));
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const std::string& line : speech.said()) {
                if (line.starts_with("es\tLección 1: La fila central")) {
                    return true;
                }
            }
            return false;
        },
        kScreenTimeout))
        << speech.log();
    ::kill(game.game().pid(), SIGINT);
    EXPECT_EQ(game.game().waitForExit(kStartTimeout), 0) << game.game().standardError();
}

// A data folder that cannot be made, or that is the installed table's own: the fatal stop,
// naming the path, after which a key ends the game with status 1; the installed table is as it
// was.
TEST_F(DesktopStartTest, DataFolderThatCannotBeUsedStopsNamingIt) {
    home_.write("blocked", "a file where a folder should be");
    const std::string shipped = test_support::shippedFile("res.dat");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {(home_.path() / "blocked").string(),
         (home_.path() / "blocked/mecanografia").string() + ": Not a directory"},
        {installed("share").string(),
         installed("share/mecanografia/res.dat").string() +
             ": the table installed with the game, which is never written; choose another "
             "XDG_DATA_HOME"},
    };
    for (const auto& [dataHome, message] : cases) {
        command_.environment.push_back({"XDG_DATA_HOME", dataHome});
        GameWindow window(server_, home_.path());
        ASSERT_TRUE(window.start(command_));
        EXPECT_TRUE(
            waitUntil([&] { return !window.game().standardError().empty(); }, kStartTimeout));
        EXPECT_EQ(window.game().standardError(), "mecanografia: " + message + "\n");
        EXPECT_TRUE(window.waitUntilResting());
        window.press(" space");
        EXPECT_EQ(window.game().waitForExit(kScreenTimeout), 1) << window.game().standardError();
        EXPECT_EQ(test_support::readFile(installed("share/mecanografia/res.dat")), shipped);
    }
}

}  // namespace
}  // namespace desktop

// The game as a player and a packager get it: installed with `make install` (which runs
// `cmake --install` with PREFIX and DESTDIR) into a throw-away root, checked by the desktop's own
// validators, started from its desktop entry under Xvfb; and packaged by CPack as a Debian
// package that lintian accepts.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../e2e/replay_support.h"
#include "desktop_session.h"
#include "speech_server.h"
#include "keyboard/key_icon.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/disk_files.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr char kPrefix[] = "/usr";
const std::string kAppId = MECANO_APP_ID;
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Long enough for a whole package build on a busy machine.
constexpr auto kCommandTimeout = std::chrono::minutes(10);

struct CommandResult {
    int status = -1;  // -1 when it did not end normally
    std::string out;
    std::string err;
};

// Runs a program (looked up on PATH) with these changes to its environment, with no display,
// in the folder when one is given, until it ends.
CommandResult runCommand(const std::vector<std::string>& arguments,
                         const std::vector<EnvironmentChange>& environment = {},
                         const fs::path& folder = {}) {
    const e2e::TempFolder output;
    const fs::path out = output.path() / "out";
    const fs::path err = output.path() / "err";
    std::vector<EnvironmentChange> changes = {
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
    changes.insert(changes.end(), environment.begin(), environment.end());
    ChildProgram program({.arguments = arguments,
                          .environment = changes,
                          .folder = folder,
                          .outputFile = out,
                          .errorFile = err});
    CommandResult result;
    result.status = program.waitForExit(kCommandTimeout).value_or(-1);
    result.out = readBytes(out);
    result.err = readBytes(err);
    return result;
}

// Every file under the folder, by its path relative to it.
std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

// What an install holds under its prefix; the man page as the package compresses it or not.
std::set<std::string> installedFiles(const std::string& prefix, const std::string& manPage) {
    std::set<std::string> files = {
        prefix + "/bin/mecanografia",
        prefix + "/share/applications/" + kAppId + ".desktop",
        prefix + "/share/doc/mecanografia/copyright",
        prefix + "/share/man/man6/" + manPage,
        prefix + "/share/mecanografia/res.dat",
        prefix + "/share/metainfo/" + kAppId + ".metainfo.xml",
    };
    for (const int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        files.insert(prefix + "/share/icons/hicolor/" + folder + "/apps/" + kAppId + ".png");
    }
    return files;
}

// The build installed once for the whole test program, as `make install PREFIX=/usr
// DESTDIR=<root>` does it.
const fs::path& installRoot() {
    static const e2e::TempFolder root;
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

class InstallTest : public testing::Test {
  protected:
    static CommandResult runTool(const std::vector<std::string>& arguments) {
        if (!onPath(arguments.front())) {
            ADD_FAILURE() << arguments.front() << " is not installed (scripts/setup installs it)";
            return {};
        }
        return runCommand(arguments);
    }
};

TEST_F(InstallTest, PutsEveryFileUnderThePrefixAndNothingElse) {
    const fs::path root = installRoot();
    EXPECT_EQ(filesUnder(root), installedFiles(std::string(kPrefix).substr(1), "mecanografia.6"));
    const fs::perms mode = fs::status(installed("bin/mecanografia")).permissions();
    EXPECT_NE(mode & fs::perms::others_exec, fs::perms::none);
    EXPECT_EQ(readBytes(installed("share/mecanografia/res.dat")), e2e::shippedFile("res.dat"));
    EXPECT_NE(readBytes(installed("share/doc/mecanografia/copyright")).find("License: GPL-3+"),
              std::string::npos);
}

// Each icon is the lit key that the game paints, at its size: the window's icon is the same.
TEST_F(InstallTest, IconsAreTheKeyThatTheGamePaints) {
    for (const int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const e2e::PalettePicture icon = e2e::readPalettePng(
            installed("share/icons/hicolor/" + folder + "/apps/" + kAppId + ".png"));
        platform::DiskFileStore noFiles;
        platform::headless::HeadlessPlatform machine(platform::headless::Script{}, noFiles);
        const keyboard::IconPicture painted = keyboard::paintKeyIcon(size, machine.screen());
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        EXPECT_EQ(icon.pixels, painted.pixels) << size;
        // The outline of the lit key is yellow at every size, the face grey.
        EXPECT_EQ(icon.pixel(0, 0), 14) << size;
        EXPECT_EQ(icon.pixel(size - 1, size - 1), 14) << size;
        EXPECT_EQ(icon.pixel(size / 2, size * 7 / 8), 7) << size;
    }
}

TEST_F(InstallTest, DesktopEntryMetainfoAndManPagePassTheirValidators) {
    const CommandResult entry =
        runTool({"desktop-file-validate", installed("share/applications/" + kAppId + ".desktop")});
    EXPECT_EQ(entry.status, 0) << entry.out << entry.err;
    EXPECT_EQ(entry.out.find("error"), std::string::npos) << entry.out;

    const CommandResult metainfo =
        runTool({"appstreamcli", "validate", "--no-net",
                 installed("share/metainfo/" + kAppId + ".metainfo.xml")});
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;

    const CommandResult page =
        runTool({"groff", "-man", "-ww", "-z", installed("share/man/man6/mecanografia.6")});
    EXPECT_EQ(page.status, 0);
    EXPECT_EQ(page.err, "") << "groff warns";
    const std::string text = readBytes(installed("share/man/man6/mecanografia.6"));
    for (const char* topic : {"F11", "Alt+Enter", "F12", "Closing the window", "XDG_DATA_HOME",
                              "MECANOGRAFIA_SCORES", "EXIT STATUS", MECANO_VERSION}) {
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
    }
}

TEST_F(InstallTest, LicenseTermsAgreeEverywhere) {
    const std::string metainfo = readBytes(installed("share/metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<project_license>GPL-3.0-or-later</project_license>"),
              std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" MECANO_VERSION "\""), std::string::npos);
    const std::string copyright = readBytes(installed("share/doc/mecanografia/copyright"));
    EXPECT_NE(copyright.find("either version 3 of the License, or\n (at your option) any later"),
              std::string::npos);
    const std::string license = readBytes(fs::path(SOURCE_DIR) / "LICENSE");
    EXPECT_NE(license.find("GNU GENERAL PUBLIC LICENSE\n                       Version 3"),
              std::string::npos);
}

TEST_F(InstallTest, HelpAndVersionEndAtOnceWithoutAWindow) {
    const std::string game = installed("bin/mecanografia");
    const CommandResult help = runCommand({game, "--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    for (const char* topic : {"Usage: mecanografia", "F11", "Alt+Enter", "F12", "res.dat",
                              "XDG_DATA_HOME", "--help", "--version"}) {
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    }
    const CommandResult version = runCommand({game, "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "mecanografia " MECANO_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(InstallTest, AnyOtherArgumentIsNamedInOneLineWithStatusTwo) {
    const std::string game = installed("bin/mecanografia");
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},        {"-h"}, {"play"}, {"--help=all"}, {""}, {"--help", "extra"},
        {"--version", "-v"}};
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
        if (!onPath("Xvfb") || !onPath("xdotool")) {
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

    XServer server_;
    e2e::TempFolder home_;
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
        EXPECT_EQ(readBytes(dataFile()), e2e::shippedFile("res.dat"));
        ::kill(first.game().pid(), SIGINT);
        EXPECT_EQ(first.game().waitForExit(kStartTimeout), 0) << first.game().standardError();
    }
    EXPECT_FALSE(fs::exists(home_.path() / "relative"));

    // Then the scores there are the game's: "PUNTUACIONES" reads and rewrites them.
    std::ofstream(dataFile(), std::ios::binary) << kStored;
    const std::vector<platform::headless::Shot> screens =
        headlessShots("wait 0.5\nshot title.png\nkey space\nwait 1\nshot menu.png\n", 2);
    ASSERT_EQ(screens.size(), 2U);
    GameWindow second(server_, home_.path());
    ASSERT_TRUE(second.start(command_));
    second.waitForScreen(looksLike(screens[0]), "the title");
    std::this_thread::sleep_for(300ms);  // past the wait's drain of typed-ahead keys
    second.press(" space");
    second.waitForScreen(looksLike(screens[1]), "the main menu");
    second.press(" Down Down Down Down Return");
    EXPECT_TRUE(waitUntil([&] { return readBytes(dataFile()) == kRewritten; }, kScreenTimeout))
        << readBytes(dataFile());
    ::kill(second.game().pid(), SIGINT);
    EXPECT_EQ(second.game().waitForExit(kStartTimeout), 0) << second.game().standardError();

    // Nothing of the scores is left loose in the home folder, where the screenshots went.
    for (const auto& entry : fs::directory_iterator(home_.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == ".local" || name.ends_with(".png")) << name;
    }
}

// The entry's second action, "Con voz", starts the game speaking.
TEST_F(DesktopStartTest, TheActionWithVoiceStartsTheGameSpeaking) {
    if (!onPath("speech-dispatcher")) {
        GTEST_SKIP() << "speech-dispatcher is not installed (scripts/setup installs it)";
    }
    std::ifstream entry(installed("share/applications/" + kAppId + ".desktop"));
    const std::string text{std::istreambuf_iterator<char>(entry), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\nActions=voice;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[Desktop Action voice]\nName=Con voz\n"), std::string::npos) << text;
    command_.arguments = execLine("Desktop Action voice");
    ASSERT_FALSE(command_.arguments.empty()) << "no Exec line for the action";
    e2e::TempFolder speechFolder;
    PrivateSpeechServer speech(speechFolder.path());
    ASSERT_TRUE(speech.start()) << speech.log();
    for (const EnvironmentChange& change : speech.clientEnvironment()) {
        command_.environment.push_back(change);
    }
    GameWindow game(server_, home_.path());
    ASSERT_TRUE(game.start(command_));
    EXPECT_TRUE(speech.waitForSaid("es\tDE DOVU ZOZE")) << speech.log();
    ::kill(game.game().pid(), SIGINT);
    EXPECT_EQ(game.game().waitForExit(kStartTimeout), 0) << game.game().standardError();
}

// A data folder that cannot be made, or that is the installed table's own: the fatal stop,
// naming the path, after which a key ends the game with status 1; the installed table is as it
// was.
TEST_F(DesktopStartTest, DataFolderThatCannotBeUsedStopsNamingIt) {
    home_.write("blocked", "a file where a folder should be");
    const std::string shipped = e2e::shippedFile("res.dat");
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
        std::this_thread::sleep_for(300ms);
        window.press(" space");
        EXPECT_EQ(window.game().waitForExit(kScreenTimeout), 1) << window.game().standardError();
        EXPECT_EQ(readBytes(installed("share/mecanografia/res.dat")), shipped);
    }
}

// `make deb`: CPack's package of the same files, with the dependencies found by dpkg-shlibdeps,
// which lintian passes without an error.
TEST(DebianPackageTest, HoldsTheInstallAndPassesLintian) {
    if (!onPath("dpkg-shlibdeps") || !onPath("dpkg-deb")) {
        GTEST_SKIP() << "dpkg-dev is not installed (scripts/setup installs it)";
    }
    const e2e::TempFolder output;
    const CommandResult cpack =
        runCommand({MECANO_CPACK, "-G", "DEB", "--config",
                    std::string(BINARY_DIR) + "/CPackConfig.cmake", "-B", output.path()});
    ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
    const fs::path deb = output.path() / ("mecanografia_" MECANO_VERSION "_amd64.deb");
    ASSERT_TRUE(fs::exists(deb)) << cpack.out;

    const auto field = [&](const std::string& name) {
        std::string value = runCommand({"dpkg-deb", "--field", deb, name}).out;
        return value.substr(0, value.find_last_not_of('\n') + 1);
    };
    EXPECT_EQ(field("Package"), "mecanografia");
    EXPECT_EQ(field("Version"), MECANO_VERSION);
    const std::string depends = field("Depends");
    EXPECT_NE(depends.find("libsdl2-2.0-0"), std::string::npos) << depends;
    EXPECT_NE(depends.find("libpng16-16"), std::string::npos) << depends;
    EXPECT_TRUE(field("Description").starts_with("Spanish typing course and typing game\n "));

    const e2e::TempFolder unpacked;
    ASSERT_EQ(runCommand({"dpkg-deb", "--extract", deb, unpacked.path()}).status, 0);
    std::set<std::string> expected = installedFiles("usr", "mecanografia.6.gz");
    expected.insert("usr/share/doc/mecanografia/changelog.gz");
    EXPECT_EQ(filesUnder(unpacked.path()), expected);

    if (!onPath("lintian")) {
        GTEST_SKIP() << "lintian is not installed (scripts/setup installs it)";
    }
    const CommandResult lintian = runCommand({"lintian", "--fail-on", "error", deb});
    EXPECT_EQ(lintian.status, 0) << lintian.out;
    EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
}

}  // namespace
}  // namespace desktop

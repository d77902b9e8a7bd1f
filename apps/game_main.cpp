// mecanografia: the typing course in a window, with the keyboard, the speaker and the clock of
// this machine, and "res.dat" in the current folder, or in the player's data folder when the
// desktop entry starts it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "flow/main_flow.h"
#include "keyboard/key_icon.h"
#include "platform/platform.h"
#include "platform/posix/config_choice.h"
#include "platform/posix/disk_files.h"
#include "platform/posix/score_folder.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/speechd/speechd_output.h"
#include "voice/voice.h"

namespace {

constexpr int kWindowIconPixels = 64;
constexpr int kUsageStatus = 2;

constexpr char kUsage[] =
    "Usage: mecanografia [--voice] [--help | --version]\n"
    "Curso de mecanograf\xC3\xAD"
    "a, a Spanish typing course and typing game with the look of\n"
    "a VGA screen and the sounds of a PC speaker.\n"
    "\n"
    "Keys:\n"
    "  cursor keys, Space, Enter   move in the menus and choose\n"
    "  F11, Alt+Enter              fullscreen and back\n"
    "  F12                         save the picture in the current folder as\n"
    "                              mecanografia-YYYYMMDD-HHMMSS.png\n"
    "  F3                          the voice on or off (outside a running phrase)\n"
    "  F4                          say the last text again\n"
    "  closing the window, Ctrl+C  end the game at once\n"
    "\n"
    "Scores: res.dat, read and written in the current folder. Started with\n"
    "MECANOGRAFIA_SCORES=data, as the desktop entry starts it, the game keeps them in\n"
    "$XDG_DATA_HOME/mecanografia/ (by default ~/.local/share/mecanografia/), made\n"
    "from the installed table the first time.\n"
    "\n"
    "Voice: the game read aloud in Spanish through speech-dispatcher. The choice\n"
    "made with F3 is kept in $XDG_CONFIG_HOME/mecanografia/voz (by default\n"
    "~/.config/mecanografia/voz).\n"
    "\n"
    "Options:\n"
    "  --voice    start with the voice on\n"
    "  --help     show this help and end\n"
    "  --version  show the version and end\n";

struct Arguments {
    std::optional<int> endStatus;  // set when the arguments say to end before the game starts
    bool voice = false;
};

Arguments handleArguments(int argc, char** argv) {
    Arguments arguments;
    const char* answer = nullptr;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--voice") {
            arguments.voice = true;
        } else if (argument == "--help" || argument == "--version") {
            answer = answer != nullptr ? answer : argv[index];
        } else {
            std::fprintf(stderr, "mecanografia: unknown argument '%s' (see mecanografia --help)\n",
                         argv[index]);
            arguments.endStatus = kUsageStatus;
            return arguments;
        }
    }
    if (answer == nullptr) {
        return arguments;
    }
    if (std::string_view(answer) == "--help") {
        std::fputs(kUsage, stdout);
    } else {
        std::printf("mecanografia %s\n", MECANO_VERSION);
    }
    arguments.endStatus = 0;
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = handleArguments(argc, argv);
    if (arguments.endStatus) {
        return *arguments.endStatus;
    }
    const char* setting = std::getenv(platform::kScoreFolderVariable);
    const std::optional<platform::ScoreFolder> scoreFolder =
        platform::scoreFolderFromSetting(setting);
    if (!scoreFolder) {
        std::fprintf(stderr, "mecanografia: %s=%s means nothing; it may only be \"%s\"\n",
                     platform::kScoreFolderVariable, setting, platform::kPlayerDataValue);
        return kUsageStatus;
    }

    platform::ScreenDevice screen;
    std::unique_ptr<platform::sdl::SdlBackend> backend;
    try {
        backend = std::make_unique<platform::sdl::SdlBackend>(screen);
    } catch (const platform::sdl::WindowError& error) {
        std::fprintf(stderr, "mecanografia: %s\n", error.what());
        return 1;
    }
    platform::InputDevice input(*backend);
    platform::SoundDevice sound(*backend, nullptr);
    const double startSecondsSinceMidnight = platform::localSecondsSinceMidnight();
    backend->followClock(startSecondsSinceMidnight);
    platform::Clock clock(*backend, startSecondsSinceMidnight);
    platform::RandomSource random;
    platform::DiskFileStore fileStore;
    platform::FileService files(fileStore);
    platform::StandardTerminal terminal;
    platform::Shell shell(terminal, nullptr);
    platform::Platform platform{screen, input, sound, clock, random, files, shell};

    {
        // The window's icon is painted on a screen of its own, by the same code as the
        // desktop's; that screen is needed only until the icon is set.
        platform::ScreenDevice iconScreen;
        const keyboard::IconPicture icon = keyboard::paintKeyIcon(kWindowIconPixels, iconScreen);
        backend->setWindowIcon(icon.size, icon.pixels);
    }

    platform::speechd::SpeechDispatcherOutput speech;
    platform::ConfigFileChoice voiceChoice(
        platform::playerConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), "voz");
    voice::Voice voice(screen, speech, voiceChoice, arguments.voice);

    return platform::runProgram(platform, [&] {
        if (*scoreFolder == platform::ScoreFolder::PlayerData) {
            // Its failures stop the game as a res.dat that cannot be written does.
            const std::filesystem::path folder =
                platform::playerDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
            platform::prepareScoreFolder(folder, platform::installedTable(MECANO_SHIPPED_TABLE));
            fileStore = platform::DiskFileStore(folder);
        }
        game::runMainFlow(platform, &voice);
    });
}

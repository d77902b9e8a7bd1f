// mecanografia: the typing course in a window, with the keyboard, the speaker and the clock of
// this machine, and "res.dat" in the current folder when it holds one, otherwise in the
// player's data folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "backends/posix/config_choice.h"
#include "backends/posix/disk_files.h"
#include "backends/posix/installed_path.h"
#include "backends/posix/score_folder.h"
#include "backends/posix/system_reason.h"
#include "backends/posix/translation.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/system_keyboard_layout.h"
#include "backends/speechd/speechd_output.h"
#include "course/course.h"
#include "course/own_texts.h"
#include "flow/main_flow.h"
#include "keyboard/key_icon.h"
#include "platform/calendar.h"
#include "platform/fatal.h"
#include "platform/platform.h"
#include "progress/progress_observer.h"
#include "voice/voice.h"

namespace {

// Reads the command line and the environment, builds the window and what goes beside the game,
// then runs the game's flow and returns its status. The language is settled first, so that the
// help and the refusals can come out in it; a run that the arguments or the scores setting end
// never opens a window. The history, the course and the voice share the window's platform and file
// store, and reach the flow together as its observers. The score folder is chosen early but made
// ready only inside the program run, where a failure gets the fatal error stop.
constexpr int kWindowIconPixels = 64;
// The exit status for a command line or a scores setting that cannot be used. A window that cannot
// open gives 1, and help or version give 0.
constexpr int kUsageStatus = 2;

// The help, in the system's language.
const char* usage() {
    return platform::translated(
        "Usage: mecanografia [--voice] [--lecciones] [--textos FILE]\n"
        "                    [-h | --help | --version]\n"
        "Curso de mecanografía, a Spanish typing course and typing game with the look of\n"
        "a VGA screen and the sounds of a PC speaker.\n"
        "\n"
        "Keys:\n"
        "  cursor keys, Space, Enter   move in the menus and choose\n"
        "  F2                          your progress (TU PROGRESO) and the lessons, at\n"
        "                              any wait for a key outside a phrase; Enter, P,\n"
        "                              F, T and D there start the course, any other\n"
        "                              key goes back\n"
        "  F9                          the next lesson of the course\n"
        "  F3                          the voice on or off (outside a running phrase)\n"
        "  F4                          say the last text again\n"
        "  F11, Alt+Enter              fullscreen and back\n"
        "  F12                         save the picture in the current folder as\n"
        "                              mecanografia-YYYYMMDD-HHMMSS.png\n"
        "  closing the window, Ctrl+C  end the game at once\n"
        "\n"
        "Scores: res.dat, read and written in the current folder when it holds one,\n"
        "for a table shared in a folder of its own. Otherwise, or when started with\n"
        "MECANOGRAFIA_SCORES=data, the game keeps them in $XDG_DATA_HOME/mecanografia/\n"
        "(by default ~/.local/share/mecanografia/), made from the installed table the\n"
        "first time.\n"
        "\n"
        "History: every phrase ends with one line added to progreso.csv, beside res.dat:\n"
        "a CSV file (UTF-8, a Spanish header) that opens in any spreadsheet.\n"
        "\n"
        "Lessons: a course from the home row up, with the finger for every key, in\n"
        "lines of real Spanish words that lean towards the keys you miss. The lessons\n"
        "passed are kept in curso.txt beside progreso.csv; your own text to practise,\n"
        "in textos.txt there (UTF-8). The layout, Spain's or Latin America's (D on\n"
        "TU PROGRESO), is kept in $XDG_CONFIG_HOME/mecanografia/teclado.\n"
        "\n"
        "Voice: the game read aloud in Spanish through speech-dispatcher. The choice\n"
        "made with F3 is kept in $XDG_CONFIG_HOME/mecanografia/voz (by default\n"
        "~/.config/mecanografia/voz).\n"
        "\n"
        "Options:\n"
        "  --voice        start with the voice on\n"
        "  --lecciones    start with the next lesson of the course\n"
        "  --textos FILE  practise the text of FILE (UTF-8) instead of textos.txt\n"
        "  -h, --help     show this help and end\n"
        "  --version      show the version and end\n");
}

// One line on standard error, in the program's name.
void say(const std::string& message) {
    // The message is an argument of the format, not the format itself, so a percent sign in a file
    // name or a mistyped argument is printed as it stands. Standard output stays free for the help
    // and the version.
    std::fprintf(stderr, "mecanografia: %s\n", message.c_str());
}

// Serves twice: to recognise the request while the arguments are scanned, and later to tell it
// from --version, the only other one kept as an answer.
bool asksForHelp(std::string_view argument) {
    return argument == "-h" || argument == "--help";
}

// What the command line asks for. Once endStatus is set the other fields may be only partly
// filled, and main leaves without reading them.
struct Arguments {
    std::optional<int> endStatus;  // set when the arguments say to end before the game starts
    bool voice = false;
    bool lessons = false;
    // The path as typed, so possibly relative; ownTextSource makes it absolute. Empty means
    // textos.txt in the game's own store.
    std::optional<std::filesystem::path> ownTexts;
};

// Scans every argument before it answers a request for help or the version, so a mistake anywhere
// wins: "--help --foo" prints only the complaint about --foo and ends with 2.
Arguments handleArguments(int argc, char** argv) {
    Arguments arguments;
    const char* answer = nullptr;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--voice") {
            arguments.voice = true;
        } else if (argument == "--lecciones") {
            arguments.lessons = true;
        } else if (argument == "--textos") {
            // The argument after --textos is taken as the file name whatever it looks like, so
            // only a --textos in last place is refused. When the option is repeated, the last name
            // counts.
            if (index + 1 == argc) {
                say(platform::translated(
                    "--textos needs the name of a file (see mecanografia --help)"));
                arguments.endStatus = kUsageStatus;
                return arguments;
            }
            arguments.ownTexts = argv[++index];
        } else if (asksForHelp(argument) || argument == "--version") {
            // The first request is kept: "--version --help" shows the version. The pointer goes
            // into argv, so it stays valid after the loop.
            answer = answer != nullptr ? answer : argv[index];
        } else {
            say(platform::translated("unknown argument '%s' (see mecanografia --help)",
                                     {argument}));
            arguments.endStatus = kUsageStatus;
            return arguments;
        }
    }
    if (answer == nullptr) {
        return arguments;
    }
    if (asksForHelp(answer)) {
        std::fputs(usage(), stdout);
    } else {
        std::printf("mecanografia %s\n", MECANO_VERSION);
    }
    arguments.endStatus = 0;
    return arguments;
}

// The learner's own text: the file named at the start, or textos.txt beside the history. Read
// at each round, so that a text changed meanwhile is the one practised.
course::OwnTextSource ownTextSource(platform::DiskFileStore& store,
                                    const std::optional<std::filesystem::path>& named) {
    if (!named) {
        // Captures the store by reference, not its folder: main may later assign another folder to
        // that same object, and the reads then follow it. The store must outlive the source
        // returned here.
        return [&store] { return store.read(course::kOwnTextsName); };
    }
    // Resolved once, at the start, and captured by value, so the source depends neither on the
    // caller's optional nor on the current folder at a later read.
    const std::filesystem::path file = std::filesystem::absolute(*named);
    return [file] {
        // A store works on names within one folder, so the path is split: "/tmp/a/mio.txt" becomes
        // the folder "/tmp/a" and the name "mio.txt". The game's own store is left out of it,
        // since the file may lie anywhere.
        platform::DiskFileStore folder(file.parent_path());
        platform::FileStore::ReadResult read = folder.read(file.filename().string());
        // The file named at the start is no text yet to write: its absence is a failure to say.
        if (read.status != platform::FileStore::ReadStatus::Ok) {
            read.error = file.string() + ": " + platform::withReasonTranslated(read.error);
            read.status = platform::FileStore::ReadStatus::Failed;
        }
        return read;
    };
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Comes before the arguments are handled, because the help and the complaints about them
        // are already translated texts.
        platform::useSystemLanguage(platform::installedPath(MECANO_CATALOGUES));
    } catch (const platform::FatalError&) {
        // With no folder of its own, the program speaks English.
    }
    const Arguments arguments = handleArguments(argc, argv);
    // Tests whether a status is present, not its value: the 0 of --help ends the program here too.
    if (arguments.endStatus) {
        return *arguments.endStatus;
    }
    const char* setting = std::getenv(platform::kScoreFolderVariable);
    // Only the choice is made here, so that a bad setting is refused before a window appears. No
    // folder is prepared yet.
    const std::optional<platform::ScoreFolder> scoreFolder =
        platform::scoreFolderFromSetting(setting, ".");
    if (!scoreFolder) {
        say(platform::translated(
            "%s=%s means nothing; it may only be \"%s\"",
            {platform::kScoreFolderVariable, setting, platform::kPlayerDataValue}));
        return kUsageStatus;
    }

    // Declared outside the try block so that the window outlives it, and before the objects that
    // borrow its platform and store, so that it is destroyed after them.
    std::unique_ptr<platform::sdl::SdlPlatform> window;
    try {
        window = std::make_unique<platform::sdl::SdlPlatform>();
    } catch (const platform::sdl::WindowError& error) {
        say(error.what());
        return 1;
    }
    platform::Platform& platform = window->platform();
    platform::DiskFileStore& fileStore = window->fileStore();

    {
        // The window's icon is painted on a screen of its own, by the same code as the
        // desktop's; that screen is needed only until the icon is set.
        platform::ScreenDevice iconScreen;
        const keyboard::IconPicture icon = keyboard::paintKeyIcon(kWindowIconPixels, iconScreen);
        window->backend().setWindowIcon(icon.size, icon.pixels);
    }

    platform::SystemCalendar calendar;
    progress::ProgressObserver progress(platform, fileStore, calendar, [](const std::string& why) {
        say(platform::translated("%s; the phrase history is not kept",
                                 {platform::withReasonTranslated(why)}));
    });
    platform::speechd::SpeechDispatcherOutput speech;
    // Declared before the voice that uses it, as the speech output is, so that both are still
    // there when the voice is destroyed.
    platform::ConfigFileChoice voiceChoice(
        platform::playerConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), "voz");
    voice::Voice voice(window->screen(), speech, voiceChoice, arguments.voice);
    platform::ConfigFileChoice layoutChoice(
        platform::playerConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
        "teclado");
    // The fields must keep the order of their declaration, as designated initialisers require. The
    // last two callbacks only print a line.
    course::Course lessons({
        .platform = platform,
        .store = fileStore,
        .progress = progress,
        .calendar = calendar,
        .layoutChoice = layoutChoice,
        .systemLayout = platform::sdl::systemKeyboardLayout,
        .ownTexts = ownTextSource(fileStore, arguments.ownTexts),
        .start =
            arguments.lessons ? course::CourseStart::WithLessons : course::CourseStart::WithGame,
        .voice = &voice,
        .unknownLayout =
            [](const std::string& text) {
                say(platform::translated(
                    "the keyboard layout '%s' is none that the course knows; it uses Spain's",
                    {text}));
            },
        .cannotKeep =
            [](const std::string& why) {
                say(platform::translated("%s; the lessons passed are not kept",
                                         {platform::withReasonTranslated(why)}));
            },
    });
    // Holds pointers to objects of main, which therefore have to live until the run has ended. The
    // history comes first and the voice last, as in the replay and the web page.
    game::GameObservers additions({&progress, &lessons.observer(), &voice});

    // The fatal error stop's line on the terminal gives the system's reason in its language.
    return platform::runProgram(platform, platform::withReasonTranslated, [&] {
        if (*scoreFolder == platform::ScoreFolder::PlayerData) {
            // Its failures stop the game as a res.dat that cannot be written does.
            const std::filesystem::path folder =
                platform::playerDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
            // The folder is prepared, with the installed table at hand for the first time, before
            // the store is pointed at it.
            platform::prepareScoreFolder(folder, platform::installedPath(MECANO_SHIPPED_TABLE));
            // Assigns to the window's own store instead of making another, so that whoever holds a
            // reference to it, such as the source of the learner's text, works in the new folder
            // from here on.
            fileStore = platform::DiskFileStore(folder);
        }
        // What a rewrite killed in its last moment left goes now, not only at the next record.
        fileStore.removeLeftovers("res.dat");
        game::runMainFlow(platform, &additions);
    });
}

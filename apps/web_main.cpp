// The typing course in a web page: the page's canvas, keyboard and sound, the page's clock, and
// "res.dat" in the browser's storage, first seeded with the table shipped with the game. The
// history, the course and the voice are beside the game as in the window; the course's layout
// and the voice's choice are kept in the browser's storage, and its own text is a file that the
// page takes from the disk into the same folder.

#include <fstream>
#include <iterator>
#include <string>

#include "backends/page/page.h"
#include "backends/page/page_choice.h"
#include "backends/page/page_kinds.h"
#include "backends/page/page_platform.h"
#include "backends/page/page_voice.h"
#include "backends/page/system_keyboard_layout.h"
#include "course/course.h"
#include "course/own_texts.h"
#include "flow/main_flow.h"
#include "platform/calendar.h"
#include "platform/platform.h"
#include "progress/progress_observer.h"
#include "touch/touch_watch.h"
#include "voice/voice.h"

namespace {

// Where the build embeds the shipped table, and where the browser's storage is mounted.
constexpr const char* kShippedRecords = "/shipped/res.dat";
constexpr const char* kStorageFolder = "/mecanografia";
constexpr const char* kRecordsName = "res.dat";
// The course's layout choice's name in the browser's storage, as the desktop's file is named.
constexpr const char* kLayoutChoiceName = "teclado";

std::string storedPath(const char* name) {
    return std::string(kStorageFolder) + "/" + name;
}

// Reads every byte, white space included. If the file cannot be opened, the result is an empty
// string and no error is raised.
std::string shippedRecords() {
    std::ifstream in(kShippedRecords, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int pageTapKind(touch::TapTarget::Kind kind) {
    switch (kind) {
        case touch::TapTarget::Kind::None:
            return platform::web::kTapNothing;
        case touch::TapTarget::Kind::AnyKey:
            return platform::web::kTapAnyKey;
        case touch::TapTarget::Kind::Menu:
            return platform::web::kTapMenu;
    }
    return platform::web::kTapNothing;
}

}  // namespace

int main() {
    platform::web::PagePlatform page(kStorageFolder);
    platform::Platform& platform = page.platform();
    platform::web::WebFileStore& fileStore = page.fileStore();
    platform::SystemCalendar calendar;
    progress::ProgressObserver progress(platform, fileStore, calendar, [](const std::string&) {
        mecano_page_show("history-not-kept");
    });
    mecano_page_offer_history(storedPath(progress::kHistoryName).c_str());
    touch::TouchWatch touchWatch([](const touch::TapTarget& target) {
        mecano_page_touch(pageTapKind(target.kind), target.firstY, target.lastY, target.step,
                          target.markerY);
    });
    platform::web::PageSpeech speech;
    platform::web::PageChoice voiceChoice(platform::web::kVoiceChoiceName);
    voice::Voice voice(page.screen(), speech, voiceChoice, false);
    platform::web::PageChoice layoutChoice(kLayoutChoiceName);
    course::Course lessons({
        .platform = platform,
        .store = fileStore,
        .progress = progress,
        .calendar = calendar,
        .layoutChoice = layoutChoice,
        .systemLayout = platform::web::systemKeyboardLayout,
        .ownTexts = [&fileStore] { return fileStore.read(course::kOwnTextsName); },
        .voice = &voice,
        .unknownLayout = [](const std::string&) { mecano_page_show("course-layout-unknown"); },
        .cannotKeep = [](const std::string&) { mecano_page_show("course-not-kept"); },
    });
    mecano_page_offer_course(storedPath(course::kOwnTextsName).c_str());
    game::GameObservers additions({&progress, &lessons.observer(), &touchWatch, &voice});
    const int status = platform::runProgram(platform, [&] {
        fileStore.seed(kRecordsName, shippedRecords());
        game::runMainFlow(platform, &additions);
    });
    page.backend().end();
    return status;
}

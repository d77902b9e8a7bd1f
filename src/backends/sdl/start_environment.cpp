#include "backends/sdl/start_environment.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "backends/sdl/compose_table.h"
#include "backends/sdl/environment.h"

namespace platform::sdl {

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// The locale of characters as the input method takes it from the environment.
std::string_view characterLocale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (isSet(variable)) {
            return std::getenv(variable);
        }
    }
    return "C";
}

// UTF-8 locales of the languages whose compose table is the desktop's default one: the game's
// players' Spanish and the languages spoken beside it, English, and C.
bool usesTheDefaultTable(std::string_view locale) {
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view codeset = locale.substr(dot + 1);
    if (codeset != "UTF-8" && codeset != "utf8") {
        return false;
    }
    const std::string_view language = locale.substr(0, std::min(dot, locale.find('_')));
    for (const std::string_view known : {"C", "es", "ca", "gl", "eu", "en"}) {
        if (language == known) {
            return true;
        }
    }
    return false;
}

}  // namespace

StartEnvironment::StartEnvironment() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!isSet("DBUS_SESSION_BUS_ADDRESS") &&
        (runtime == nullptr || !exists(std::string(runtime) + "/bus"))) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        variablesSet_.emplace_back("DBUS_SESSION_BUS_ADDRESS");
    }

    const char* home = std::getenv("HOME");
    if (kComposeTable[0] == '\0' || isSet("XCOMPOSEFILE") || isSet("XMODIFIERS") ||
        (home != nullptr && exists(std::string(home) + "/.XCompose")) ||
        !usesTheDefaultTable(characterLocale())) {
        return;
    }
    // A file in memory only, read by this process alone while the input method opens.
    composeFile_ = ::memfd_create("mecanografia-compose", MFD_CLOEXEC);
    const std::size_t size = std::strlen(kComposeTable);
    if (composeFile_ < 0 ||
        ::write(composeFile_, kComposeTable, size) != static_cast<ssize_t>(size)) {
        restore();
        return;
    }
    ::setenv("XCOMPOSEFILE", ("/proc/self/fd/" + std::to_string(composeFile_)).c_str(), 1);
    variablesSet_.emplace_back("XCOMPOSEFILE");
}

StartEnvironment::~StartEnvironment() {
    restore();
}

void StartEnvironment::restore() {
    for (const std::string& variable : variablesSet_) {
        ::unsetenv(variable.c_str());
    }
    variablesSet_.clear();
    if (composeFile_ >= 0) {
        ::close(composeFile_);
        composeFile_ = -1;
    }
}

}  // namespace platform::sdl

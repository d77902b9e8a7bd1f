// The system's reasons in the program's own words: the C library's English ones, and in the
// terminal's lines the system's language.

#include "backends/posix/system_reason.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backends/posix/translation.h"
#include "support/child_program.h"

namespace platform {
namespace {

// The errors that opening, writing, renaming and linking the game's files meet most.
constexpr int kFileErrors[] = {EACCES, ENOENT, ENOSPC, EROFS, EISDIR, ENOTDIR, EEXIST, ELOOP,
                               EMFILE, EDQUOT, EIO,    EPERM, EBUSY,  ETXTBSY, EFBIG};

// The English messages, and the files' contents with them, are what they were with the C
// library's words.
TEST(SystemReason, EnglishReasonsAreTheCLocales) {
    const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    for (int error = 1; error < 134; ++error) {
        // Copied at once: the C library's text of an unknown error lasts only until its next
        // call, which the reason's own fallback may make.
        const std::string cLocales = strerror_l(error, c);
        EXPECT_EQ(systemReason(error), cLocales) << error;
    }
    freelocale(c);
}

// Run in a child, whose language the catalogue of the build is set to once and for all.
int inSpanish(const std::function<bool()>& check) {
    test_support::ChildProgram child([&] {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("LANGUAGE", "es", 1);
        useSystemLanguage(BINARY_DIR "/locale");
        return check() ? 0 : 1;
    });
    return child.wait();
}

TEST(SystemReason, TheTerminalsLineSaysTheReasonInTheSystemsLanguage) {
    EXPECT_EQ(inSpanish([] {
                  return withReasonTranslated("progreso.csv: Permission denied") ==
                             "progreso.csv: Permiso denegado" &&
                         withReasonTranslated("/a: b: Not a regular file") ==
                             "/a: b: No es un archivo normal" &&
                         withReasonTranslated("Is a directory") == "Es un directorio";
              }),
              0);
    // Only a whole reason after the last separator is one: other texts stay as they are.
    EXPECT_EQ(inSpanish([] {
                  for (const char* text :
                       {"Permission denied: progreso.csv", "res.dat: Permission denied ",
                        "res.dat:Permission denied", "File not found", "Invalid music string"}) {
                      if (withReasonTranslated(text) != text) {
                          return false;
                      }
                  }
                  return true;
              }),
              0);
    // Every reason that the game's files meet most has its Spanish words.
    for (const int error : kFileErrors) {
        EXPECT_EQ(inSpanish([error] {
                      const std::string english = systemReason(error);
                      return withReasonTranslated("res.dat: " + english) != "res.dat: " + english;
                  }),
                  0)
            << std::strerror(error);
    }
}

}  // namespace
}  // namespace platform

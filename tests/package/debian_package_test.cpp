// The game as a packager gets it: packaged by CPack as a Debian package of the installed files,
// which lintian accepts.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/install_files.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using test_support::runCommand;

// `make deb`: CPack's package of the same files, with the dependencies found by dpkg-shlibdeps,
// which lintian passes without an error or a warning.
TEST(DebianPackageTest, HoldsTheInstallAndPassesLintian) {
    if (!test_support::onPath("dpkg-shlibdeps") || !test_support::onPath("dpkg-deb")) {
        GTEST_SKIP() << "dpkg-dev is not installed (scripts/setup installs it)";
    }
    const test_support::TempFolder output;
    const test_support::CommandResult cpack =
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
    // Loaded only when the voice first speaks, so named by the package itself.
    EXPECT_NE(depends.find("libspeechd2"), std::string::npos) << depends;
    // The voice needs the speech service and a Spanish voice for it, which a player without
    // it may leave out.
    EXPECT_EQ(field("Recommends"), "speech-dispatcher, speech-dispatcher-espeak-ng");
    const std::string description = field("Description");
    EXPECT_TRUE(description.starts_with("Spanish typing course and typing game\n "));
    EXPECT_NE(description.find(" Curso de mecanograf\xC3\xAD"
                               "a is"),
              std::string::npos)
        << description;

    const test_support::TempFolder unpacked;
    ASSERT_EQ(runCommand({"dpkg-deb", "--extract", deb, unpacked.path()}).status, 0);
    std::set<std::string> expected =
        test_support::installedFiles("usr", MECANO_APP_ID, "mecanografia.6.gz");
    expected.insert("usr/share/doc/mecanografia/changelog.gz");
    EXPECT_EQ(test_support::filesUnder(unpacked.path()), expected);

    if (!test_support::onPath("lintian")) {
        GTEST_SKIP() << "lintian is not installed (scripts/setup installs it)";
    }
    // Not a warning either, and none of the notes of a program built without Debian's hardening
    // or with the compiler's notes left in. A debug build has no checked functions, which need
    // the optimiser.
    const test_support::CommandResult lintian =
        runCommand({"lintian", "--fail-on", "error,warning", "--display-info", deb});
    EXPECT_EQ(lintian.status, 0) << lintian.out;
    std::vector<const char*> tags = {"E: ",
                                     "W: ",
                                     "hardening-no-relro",
                                     "hardening-no-bindnow",
                                     "hardening-no-pie",
                                     "binary-has-unneeded-section"};
    if (MECANO_FORTIFIED) {
        tags.push_back("hardening-no-fortify-functions");
    }
    for (const char* tag : tags) {
        EXPECT_EQ(lintian.out.find(tag), std::string::npos) << tag << " in\n" << lintian.out;
    }
}

}  // namespace

// The voice of the game in its real window, through a speech-dispatcher of the test's own: the
// texts it is given, in order and in Spanish, F3 and F4, a service that goes away and comes
// back, speech heard in a sound server, and no service at all.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/speechd/speechd_output.h"
#include "support/desktop_session.h"
#include "support/sound_server.h"
#include "support/speech_server.h"
#include "support/temp_folder.h"
#include "support/tone_recording.h"

namespace desktop {
namespace {

const std::string kTitle =
    "es\tBIENVENIDOS AL CURSO DE MECANOGRAF\xC3\xAD"
    "A";

// The lines of the game's standard error about its speech; the others tell its screenshots.
std::size_t speechLines(const std::string& error) {
    std::size_t lines = 0;
    for (std::size_t at = error.find("speech-dispatcher"); at != std::string::npos;
         at = error.find("speech-dispatcher", at + 1)) {
        ++lines;
    }
    return lines;
}

class VoiceWindowTest : public WindowGameTest {
  protected:
    void SetUp() override {
        if (!test_support::onPath("speech-dispatcher")) {
            GTEST_SKIP() << "speech-dispatcher is not installed (scripts/setup installs it)";
        }
        WindowGameTest::SetUp();
    }

    // The game with the voice on, speaking to the server, its choice kept in the test's folder.
    void startVoicedGame(const PrivateSpeechServer& speech, std::vector<std::string> arguments) {
        std::vector<test_support::EnvironmentChange> environment = speech.clientEnvironment();
        environment.push_back({"XDG_CONFIG_HOME", (folder_.path() / "config").string()});
        arguments.insert(arguments.begin(), GAME_BINARY);
        ASSERT_TRUE(window_.start({.arguments = arguments, .environment = environment}));
    }

    // Past the title to the menu, once the menu shows: keys before it are swallowed.
    void toTheMenu() {
        static const std::vector<platform::headless::Shot> menu =
            headlessShots("wait 0.5\nkey space\nwait 0.5\nshot menu.png\n", 1);
        ASSERT_EQ(menu.size(), 1U);
        press(" space");
        waitForScreen(looksLike(menu[0]), "the menu");
    }

    // From the menu's first line down to SALIR and out; the game ends by itself.
    void leaveFromTheMenu() {
        press(" Down Down Down Down Down Down Return");
        EXPECT_EQ(game().waitForExit(kStartTimeout), 0) << game().standardError();
    }

    test_support::TempFolder speechFolder_;
};

TEST_F(VoiceWindowTest, TheTextsInSpanishInOrderAndTheVoiceKeys) {
    PrivateSpeechServer speech(speechFolder_.path());
    ASSERT_TRUE(speech.start()) << speech.log();
    startVoicedGame(speech, {"--voice"});
    ASSERT_TRUE(speech.waitForSaid("es\tDE DOVU ZOZE")) << speech.log();
    press(" space");
    ASSERT_TRUE(speech.waitForSaid("es\tFrase simple, 1 de 6")) << speech.log();
    press(" Down");
    ASSERT_TRUE(speech.waitForSaid("es\tFrase mix, 2 de 6"));
    press(" F4");
    ASSERT_TRUE(speech.waitForSaid("es\tFrase mix, 2 de 6", 2));
    press(" F3");
    ASSERT_TRUE(speech.waitForSaid("es\tVoz desactivada"));
    // Off, the marker's move is not said; on again, the next is.
    press(" Down");
    press(" F3");
    ASSERT_TRUE(speech.waitForSaid("es\tVoz activada"));
    press(" Up");
    ASSERT_TRUE(speech.waitForSaid("es\tFrase mix, 2 de 6", 3));
    press(" Up");
    ASSERT_TRUE(speech.waitForSaid("es\tFrase simple, 1 de 6", 2));
    leaveFromTheMenu();

    std::vector<std::string> said = speech.said();
    said.erase(std::remove(said.begin(), said.end(), "es\tSalir, 6 de 6"), said.end());
    const std::vector<std::string> expected = {
        kTitle,
        "es\tDE DOVU ZOZE",
        "es\tFrase simple, 1 de 6",
        "es\tFrase mix, 2 de 6",
        "es\tFrase mix, 2 de 6",
        "es\tVoz desactivada",
        "es\tVoz activada",
        "es\tFrase mix, 2 de 6",
        "es\tFrase simple, 1 de 6",
    };
    // The marker's moves on the way out may cut each other short; what came before may not.
    ASSERT_GE(said.size(), expected.size());
    said.resize(expected.size());
    EXPECT_EQ(said, expected);
    EXPECT_EQ(folder_.read("config/mecanografia/voz"), "activada\n");
}

TEST_F(VoiceWindowTest, AServiceKilledAndStartedAgainIsSpokenToAgain) {
    PrivateSpeechServer speech(speechFolder_.path());
    ASSERT_TRUE(speech.start()) << speech.log();
    startVoicedGame(speech, {"--voice"});
    ASSERT_TRUE(speech.waitForSaid("es\tDE DOVU ZOZE")) << speech.log();
    speech.kill();
    // The game goes on without the service: the menu, a move in it.
    toTheMenu();
    press(" Down Up");
    ASSERT_TRUE(speech.start()) << speech.log();
    // The voice tries the service again with the next texts, so the marker moves until one is
    // heard.
    ASSERT_TRUE(waitUntil(
        [&] {
            press(" Down Up");
            return !speech.said().empty();
        },
        kScreenTimeout))
        << speech.log();
    leaveFromTheMenu();
    EXPECT_LE(speechLines(game().standardError()), 1U) << game().standardError();
}

TEST_F(VoiceWindowTest, SpeechIsHeardInTheSoundServer) {
    if (!test_support::onPath("pulseaudio") || !test_support::onPath("parec")) {
        GTEST_SKIP() << "pulseaudio or parec is not installed (scripts/setup installs them)";
    }
    test_support::TempFolder soundFolder;
    PrivateSoundServer sound(soundFolder.path());
    ASSERT_TRUE(sound.start()) << sound.log();
    PrivateSpeechServer speech(speechFolder_.path(), sound.clientEnvironment());
    ASSERT_TRUE(speech.start()) << speech.log();
    MonitorRecording recording(sound, soundFolder.path() / "heard.raw");
    startVoicedGame(speech, {"--voice"});
    // A tenth of a second of samples well above silence: a voice, since the title is quiet.
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::vector<std::int16_t> samples =
                test_support::readRecording(soundFolder.path() / "heard.raw");
            return std::count_if(samples.begin(), samples.end(), [](std::int16_t sample) {
                       return sample > 1000 || sample < -1000;
                   }) > 4800;
        },
        kScreenTimeout))
        << speech.log();
    recording.stop();
    toTheMenu();
    leaveFromTheMenu();
}

TEST_F(VoiceWindowTest, WithoutAServiceF3SaysSoInOneLineAndTheGamePlays) {
    // An address where no service listens, and no configuration of the player's.
    startVoicedGame(PrivateSpeechServer(speechFolder_.path()), {});
    toTheMenu();
    press(" F3");
    press(" Down Up");
    leaveFromTheMenu();
    EXPECT_EQ(speechLines(game().standardError()), 1U) << game().standardError();
}

// A flood of texts, each cutting short the one before, as a flood of wrong keys makes: the
// service is given few of them, and the last is said.
TEST(SpeechDispatcherOutputTest, AFloodOfInterruptingTextsEndsWithTheNewestSaid) {
    if (!test_support::onPath("speech-dispatcher")) {
        GTEST_SKIP() << "speech-dispatcher is not installed (scripts/setup installs it)";
    }
    test_support::TempFolder folder;
    PrivateSpeechServer speech(folder.path());
    ASSERT_TRUE(speech.start()) << speech.log();
    // The backend finds the service as the game does, through the environment.
    ASSERT_EQ(setenv("SPEECHD_ADDRESS", speech.clientEnvironment()[0].second->c_str(), 1), 0);
    {
        platform::speechd::SpeechDispatcherOutput output;
        for (int key = 0; key < 5000; ++key) {
            output.say(key % 2 == 0 ? "ese" : "ce", platform::SpeechKind::Interrupting);
        }
        output.say("eñe mayúscula", platform::SpeechKind::Interrupting);
        EXPECT_TRUE(speech.waitForSaid("es\teñe mayúscula")) << speech.log();
    }
    unsetenv("SPEECHD_ADDRESS");
    const std::vector<std::string> said = speech.said();
    EXPECT_LT(said.size(), 100U);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "es\teñe mayúscula");
}

}  // namespace
}  // namespace desktop

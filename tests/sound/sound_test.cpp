// The game heard through a real sound server: a PulseAudio server of the test's own plays the
// window's sound into a sink whose monitor parec records, while keys are typed into the real
// window under Xvfb. The recording must hold one burst per key that sounds, of its frequency
// and length with no gap inside, and nothing else; and a game that waits must cost nothing.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/sdl_audio.h"
#include "support/challenge_script.h"
#include "support/desktop_session.h"
#include "support/sound_server.h"
#include "support/tone_recording.h"

namespace desktop {

using test_support::findBursts;

using test_support::Burst;
using test_support::kRecordingRate;
namespace {

// A right key: its key's click for half a clock tick of 1/18.2 s.
constexpr double kClickSeconds = 0.5 / 18.2;
// A wrong key: "mba64", the A of octave 4 as a 64th note at tempo 120, sounding for 7/8 of it.
constexpr double kBeepSeconds = 4.0 / 64 * 60 / 120 * 7 / 8;
// Keys come at least 60 ms apart, so two tones are never closer than this; the gaps that
// break a tone in two are shorter.
constexpr std::size_t kSeparationFrames = kRecordingRate / 100;

struct ExpectedTone {
    double freqHz;
    double seconds;
};

constexpr ExpectedTone kClick{50, kClickSeconds};
constexpr ExpectedTone kSpaceClick{200, kClickSeconds};
constexpr ExpectedTone kBeep{1760, kBeepSeconds};

std::string describe(const std::vector<Burst>& bursts) {
    std::ostringstream text;
    for (const Burst& burst : bursts) {
        text << "\n  at " << burst.start * 1000.0 / kRecordingRate << " ms: " << burst.freqHz
             << " Hz, " << burst.frames << " frames, " << burst.silentFrames
             << " silent frames inside (longest gap " << burst.longestGapFrames << ")";
    }
    return text.str();
}

// Exactly these tones, in order: each as long as it should be to the sample, since the server
// converts nothing, of its frequency, with no silent sample inside.
void expectTones(const std::vector<Burst>& bursts, const std::vector<ExpectedTone>& expected) {
    ASSERT_EQ(bursts.size(), expected.size()) << "bursts heard:" << describe(bursts);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "tone " << i + 1 << " of " << expected.size()
                                        << "; bursts heard:" << describe(bursts));
        EXPECT_EQ(bursts[i].frames, std::llround(expected[i].seconds * kRecordingRate));
        EXPECT_NEAR(bursts[i].freqHz, expected[i].freqHz, expected[i].freqHz * 0.01);
        EXPECT_EQ(bursts[i].silentFrames, 0U);
    }
}

// What the game's process has used so far, all its threads together.
struct ProcessUse {
    double cpuSeconds = 0;
    long sleeps = 0;  // times a thread went to sleep: each one wakes up again
    int threads = 0;
};

ProcessUse processUse(pid_t pid) {
    ProcessUse use;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code gone;
    for (const auto& task : std::filesystem::directory_iterator(tasks, gone)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (schedstat >> nanoseconds) {
            use.cpuSeconds += nanoseconds / 1e9;
        }
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                use.sleeps += std::stol(line.substr(line.find(':') + 1));
            }
        }
        ++use.threads;
    }
    return use;
}

// The lines of the game's standard error that are not about its screenshots.
std::vector<std::string> linesBesideScreenshots(const std::string& said) {
    std::vector<std::string> lines;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);) {
        if (line.find("screenshot saved as") == std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

class SoundTest : public WindowGameTest {
  protected:
    void SetUp() override {
        if (!test_support::onPath("pulseaudio") || !test_support::onPath("parec") ||
            !test_support::onPath("pactl")) {
            GTEST_SKIP() << "pulseaudio or pulseaudio-utils is not installed (scripts/setup "
                            "installs them)";
        }
        WindowGameTest::SetUp();
    }

    void startServer(PrivateSoundServer::Sink sink = PrivateSoundServer::Sink::AsTheGamePlays) {
        server_.emplace(serverFolder_.path(), sink);
        ASSERT_TRUE(server_->start()) << "the sound server did not start:\n" << server_->log();
    }

    void startRecording() {
        recording_.emplace(
            *server_, serverFolder_.path() / ("monitor-" + std::to_string(++recordings_) + ".raw"));
    }

    std::vector<Burst> stopRecording() {
        const std::vector<std::int16_t> samples = recording_->stop();
        recordedSeconds_ = static_cast<double>(samples.size()) / kRecordingRate;
        std::vector<Burst> bursts = findBursts(samples, kSeparationFrames);
        recording_.reset();
        return bursts;
    }

    void startGameOnTheServer() { startGame(server_->clientEnvironment()); }

    // From the title through "EL RETO" and the name entry to its first phrase, "Soy el gran
    // pichote.", shown with the arrow over its first character.
    void reachTheFirstPhrase() {
        const std::vector<platform::headless::Shot> screens = headlessShots(
            "wait 0.5\nshot title.png\nkey space\nwait 0.5\nshot menu.png\nkey down\n"
            "key down\nkey enter\nwait 0.5\nshot name.png\ntext ana\nkey enter\nkey s\n"
            "wait 1\nshot prompt.png\n",
            4);
        ASSERT_EQ(screens.size(), 4U);
        const auto looksLike = [](const platform::headless::Shot& shot) {
            return [&shot](const test_support::PalettePicture& picture) {
                return picture.width == shot.width && picture.height == shot.height &&
                       picture.pixels == shot.pixels;
            };
        };
        waitForScreen(looksLike(screens[0]), "the title");
        press(" space");
        waitForScreen(looksLike(screens[1]), "the main menu");
        press(" Down Down Return");
        waitForScreen(looksLike(screens[2]), "the name entry");
        press(" a n a Return s");
        waitForScreen(looksLike(screens[3]), "the prompt before the first phrase");
        press(" space");
        waitForPhrase(0);
    }

    // The phrase with its first `typed` characters typed.
    void waitForPhrase(int typed) {
        const int arrow = typed < static_cast<int>(phrase_.size()) ? typed + 1 : typed;
        const std::vector<std::uint8_t> wanted =
            leftColumns(phraseRows(phrase_, typed, arrow), phrase_.size());
        waitForScreen(
            [&](const test_support::PalettePicture& picture) {
                return leftColumns(topRows(picture), phrase_.size()) == wanted;
            },
            ("the phrase typed up to character " + std::to_string(typed)).c_str());
    }

    const std::string phrase_ = challenge_script::phrase(1);
    test_support::TempFolder serverFolder_;
    std::optional<PrivateSoundServer> server_;
    std::optional<MonitorRecording> recording_;
    int recordings_ = 0;
    double recordedSeconds_ = 0;
};

TEST_F(SoundTest, EachKeyThatSoundsIsHeardOnceWholeAndTheWaitingGameCostsNothing) {
    ASSERT_EQ(phrase_, "Soy el gran pichote.");
    startServer();
    startRecording();
    const auto recordingStart = Clock::now();
    startGameOnTheServer();

    // At the title, once its screen is up, nothing has sounded: no audio thread, no wake-ups.
    const std::vector<platform::headless::Shot> title =
        headlessShots("wait 0.5\nshot title.png\n", 1);
    waitForScreen(
        [&](const test_support::PalettePicture& picture) {
            return picture.pixels == title[0].pixels;
        },
        "the title");
    std::this_thread::sleep_for(1s);
    const ProcessUse titleStart = processUse(game().pid());
    std::this_thread::sleep_for(3s);
    const ProcessUse titleEnd = processUse(game().pid());
    EXPECT_LE(titleEnd.sleeps - titleStart.sleeps, 3) << "the title's wait woke up by itself";
    EXPECT_LT(titleEnd.cpuSeconds - titleStart.cpuSeconds, 0.003) << "over 0.1% of a core";

    reachTheFirstPhrase();
    // At a steady pace: "Soy", a right space, a wrong key, one that the game does not know and
    // makes no sound, and another wrong one.
    press(" S o y space x 1 q", 150ms);
    waitForPhrase(4);
    const int threadsWhileSounding = processUse(game().pid()).threads;
    // As fast as a quick typist: the rest of the phrase with a wrong key inside.
    press(" e l space g r a x n space p i c h o t e period", 80ms);
    waitForPhrase(static_cast<int>(phrase_.size()));

    // Silence: the sound device closes within seconds, its threads with it, and the game
    // waiting for a key at the prompt after the phrase rests without waking.
    std::this_thread::sleep_for(4s);
    const ProcessUse promptStart = processUse(game().pid());
    std::this_thread::sleep_for(2s);
    const ProcessUse promptEnd = processUse(game().pid());
    EXPECT_GT(threadsWhileSounding, titleEnd.threads);
    EXPECT_EQ(promptEnd.threads, titleEnd.threads) << "the sound device's threads still run";
    EXPECT_LE(promptEnd.sleeps - promptStart.sleeps, 2) << "the prompt's wait woke up by itself";

    const std::vector<Burst> bursts = stopRecording();
    // From before the game started to the end, nothing but the tones: silence while it waits.
    EXPECT_GT(recordedSeconds_,
              0.9 * std::chrono::duration<double>(Clock::now() - recordingStart).count());
    // The steady part, then the quick one.
    expectTones(bursts,
                {kClick,      kClick, kClick, kSpaceClick, kBeep,  kBeep,  kClick,      kClick,
                 kSpaceClick, kClick, kClick, kClick,      kBeep,  kClick, kSpaceClick, kClick,
                 kClick,      kClick, kClick, kClick,      kClick, kClick, kClick});
    EXPECT_EQ(linesBesideScreenshots(game().standardError()), std::vector<std::string>{});
}

// Killed in the middle of the game, the server leaves it silent, never waiting for the sound;
// started again, it is heard from the next tone on.
TEST_F(SoundTest, AServerThatGoesAwayLeavesTheGameSilentUntilItIsBack) {
    startServer();
    startGameOnTheServer();
    reachTheFirstPhrase();
    press(" S");
    waitForPhrase(1);
    server_->kill();

    press(" o y space", 150ms);
    waitForPhrase(4);
    const std::vector<std::string> said = linesBesideScreenshots(game().standardError());
    ASSERT_EQ(said.size(), 1U) << game().standardError();
    EXPECT_EQ(said[0].rfind("mecanografia: no sound: ", 0), 0U) << said[0];

    ASSERT_TRUE(server_->start()) << server_->log();
    startRecording();
    // Past the pause between two attempts to open the device.
    std::this_thread::sleep_for(1500ms);
    press(" e x", 150ms);
    waitForPhrase(5);
    expectTones(stopRecording(), {kClick, kBeep});
}

TEST_F(SoundTest, WithoutAServerOrACardTheGameSaysSoOnceAndPlaysSilently) {
    if (platform::sdl::hasSoundCard()) {
        GTEST_SKIP() << "this machine has a sound card";
    }
    const test_support::TempFolder nothing;
    startGame({{"PULSE_SERVER", "unix:" + (nothing.path() / "native").string()},
               {"XDG_RUNTIME_DIR", nothing.path().string()},
               {"SDL_AUDIODRIVER", std::nullopt}});
    reachTheFirstPhrase();
    press(" S o x y space", 100ms);
    waitForPhrase(4);
    EXPECT_EQ(linesBesideScreenshots(game().standardError()),
              std::vector<std::string>{"mecanografia: no sound: no sound server is running and "
                                       "there is no sound card"});
}

TEST_F(SoundTest, AServerThatRefusesTheStreamLeavesTheGameSilentWithOneLine) {
    startServer(PrivateSoundServer::Sink::RefusingSamples);
    startGameOnTheServer();
    reachTheFirstPhrase();
    // Further attempts, a second apart, fail the same way and say nothing more.
    press(" S o", 100ms);
    std::this_thread::sleep_for(1500ms);
    press(" x y", 100ms);
    waitForPhrase(3);
    const std::vector<std::string> said = linesBesideScreenshots(game().standardError());
    ASSERT_EQ(said.size(), 1U) << game().standardError();
    EXPECT_EQ(said[0].rfind("mecanografia: no sound: ", 0), 0U) << said[0];
}

// Wrong keys far faster than their beeps can play: the 15-key buffer stays full and drops the
// rest, the beeps' queue stays at its length, and nothing else grows. Soon after
// the last of them the beeps have ended, and the game takes the next right key at once.
TEST_F(SoundTest, ThousandsOfWrongKeysInARowGrowNothingAndTheGameStaysResponsive) {
    startServer();
    std::vector<test_support::EnvironmentChange> environment = server_->clientEnvironment();
    // Under AddressSanitizer, memory freed is held back for a while, which would look like
    // growth: here it is used again at once.
    environment.push_back({"ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=0"});
    startGame(environment);
    reachTheFirstPhrase();
    const int threadsInSilence = processUse(game().pid()).threads;
    const auto residentKilobytes = [&] {
        std::ifstream status("/proc/" + std::to_string(game().pid()) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) {
                return std::stol(line.substr(6));
            }
        }
        return 0L;
    };
    std::string keys;
    for (int key = 0; key < 500; ++key) {
        keys += " x";
    }
    press(keys, 0ms);
    const long before = residentKilobytes();
    for (int burst = 0; burst < 6; ++burst) {
        press(keys, 0ms);
    }
    const long after = residentKilobytes();
    EXPECT_LT(after - before, 4096)
        << "kilobytes resident before " << before << ", after " << after;
    // The beeps still queued end within a second, and the device closes after its silence.
    std::this_thread::sleep_for(
        std::chrono::duration<double>(platform::sdl::SdlAudio::kCloseAfterSilenceSeconds + 2));
    EXPECT_EQ(processUse(game().pid()).threads, threadsInSilence) << "still beeping";
    press(" S");
    waitForPhrase(1);
}

// Each word of the phrase typed at 11 keys a second after a silence long enough for the sound
// device to close: the stream that opens again is slow to start on this server, yet no key of
// the word waits for it, none is dropped, and every click is heard.
TEST_F(SoundTest, KeysAfterEachSilenceAreAllTakenAtElevenASecond) {
    startServer();
    startGameOnTheServer();
    reachTheFirstPhrase();
    const int threadsInSilence = processUse(game().pid()).threads;
    startRecording();
    constexpr auto kElevenASecond = std::chrono::milliseconds(1000 / 11);
    const struct Word {
        const char* keys;
        int typedAfter;
    } words[] = {{" S o y", 3},
                 {" space e l", 6},
                 {" space g r a n", 11},
                 {" space p i c h o t e period", 20}};
    for (const Word& word : words) {
        ASSERT_TRUE(waitUntil(
            [&] { return processUse(game().pid()).threads == threadsInSilence; },
            std::chrono::milliseconds(
                static_cast<int>((platform::sdl::SdlAudio::kCloseAfterSilenceSeconds + 3) * 1000))))
            << "the device did not close after the silence";
        press(word.keys, kElevenASecond);
        waitForPhrase(word.typedAfter);
    }
    const std::vector<Burst> bursts = stopRecording();
    EXPECT_EQ(bursts.size(), 20U) << "a click for every key";
}

// The moments at which a sound server can stall under the game.
enum class StallMoment { DeviceOpenAtAKeyWait, DeviceClosedAfterASilence, MidPhrase };

struct StallCase {
    const char* name;
    StallMoment moment;
    bool terminate;  // SIGTERM while the server is stopped; else the server goes on again
};

void PrintTo(const StallCase& c, std::ostream* out) {
    *out << c.name;
}

class StalledServerTest : public SoundTest, public testing::WithParamInterface<StallCase> {};

// A sound server stopped with SIGSTOP never holds the game: the keys typed meanwhile all reach
// the phrase, SIGTERM ends the game within a second, and once the server goes on, the game
// plays on with it.
TEST_P(StalledServerTest, NeverHoldsTheGame) {
    const StallCase& c = GetParam();
    startServer();
    startGameOnTheServer();
    reachTheFirstPhrase();
    const int threadsInSilence = processUse(game().pid()).threads;
    press(" S");
    waitForPhrase(1);
    switch (c.moment) {
        case StallMoment::DeviceOpenAtAKeyWait:
            server_->stall();
            break;
        case StallMoment::DeviceClosedAfterASilence:
            ASSERT_TRUE(
                waitUntil([&] { return processUse(game().pid()).threads == threadsInSilence; },
                          std::chrono::milliseconds(static_cast<int>(
                              (platform::sdl::SdlAudio::kCloseAfterSilenceSeconds + 3) * 1000))))
                << "the device did not close after the silence";
            server_->stall();
            break;
        case StallMoment::MidPhrase:
            break;
    }
    press(c.moment == StallMoment::MidPhrase ? " o" : " o y", 80ms);
    if (c.moment == StallMoment::MidPhrase) {
        server_->stall();
        press(" y", 80ms);
    }
    press(" space x e", 80ms);
    waitForPhrase(5);
    if (c.terminate) {
        const auto sent = Clock::now();
        ::kill(game().pid(), SIGTERM);
        const std::optional<int> status = game().waitForExit(1s);
        EXPECT_LT(Clock::now() - sent, 1s);
        EXPECT_EQ(status, 0);
        return;
    }
    server_->resume();
    press(" l space g", 80ms);
    waitForPhrase(8);
    // Those keys' tones have opened the device again, its audio thread with it.
    ASSERT_TRUE(waitUntil([&] { return processUse(game().pid()).threads > threadsInSilence; }, 5s))
        << "no device after the server went on";
    startRecording();
    press(" r", 150ms);
    waitForPhrase(9);
    press(" a", 150ms);
    waitForPhrase(10);
    const std::vector<Burst> bursts = stopRecording();
    ASSERT_FALSE(bursts.empty()) << "nothing heard after the server went on";
    EXPECT_NEAR(bursts.back().freqHz, kClick.freqHz, kClick.freqHz * 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StalledServerTest,
    testing::Values(StallCase{"KeyWaitTerminated", StallMoment::DeviceOpenAtAKeyWait, true},
                    StallCase{"KeyWaitResumed", StallMoment::DeviceOpenAtAKeyWait, false},
                    StallCase{"AfterSilenceTerminated", StallMoment::DeviceClosedAfterASilence,
                              true},
                    StallCase{"AfterSilenceResumed", StallMoment::DeviceClosedAfterASilence, false},
                    StallCase{"MidPhraseTerminated", StallMoment::MidPhrase, true},
                    StallCase{"MidPhraseResumed", StallMoment::MidPhrase, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop

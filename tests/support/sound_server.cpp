/*
 * Runs a PulseAudio daemon and, for a recording, parec, both as child processes. The constructor
 * lays out folders and configuration, start() launches the daemon on them and polls it with pactl
 * until it answers, and clientEnvironment() gives pactl and parec the variables that lead to its
 * socket. A recording is made from a server already started. The socket path is built in both
 * start() and clientEnvironment(), and the two must stay equal.
 */
#include "support/sound_server.h"

#include <csignal>

#include <fstream>
#include <thread>

#include "support/read_file.h"
#include "support/tone_recording.h"

namespace desktop {

using test_support::monitorRecorderCommand;
using test_support::readRecording;

PrivateSoundServer::PrivateSoundServer(const std::filesystem::path& folder, Sink sink)
    : folder_(folder), sink_(sink) {
    for (const char* sub : {"home", "config", "runtime", "state"}) {
        std::filesystem::create_directories(folder_ / sub);
    }
    // Its own daemon.conf instead of the machine's; a client.conf that never starts a server.
    std::ofstream(folder_ / "daemon.conf")
        << "high-priority = no\nrealtime-scheduling = no\nexit-idle-time = -1\n";
    std::ofstream(folder_ / "client.conf") << "autospawn = no\n";
}

PrivateSoundServer::~PrivateSoundServer() {
    if (daemon_) {
        resume();  // a stopped server would not end
        daemon_->stop();
    }
}

bool PrivateSoundServer::start() {
    std::vector<std::string> arguments = {
        "pulseaudio",          "--daemonize=no",    "--exit-idle-time=-1", "-n",
        "--system=no",         "--use-pid-file=no", "--realtime=no",       "--high-priority=no",
        "--log-target=stderr",
    };
    // The module's name and settings travel as one argument, spaces included, because --load takes
    // a whole module line; split up, the settings would not reach the module.
    arguments.push_back(std::string("--load=module-null-sink sink_name=") + kSinkName +
                        (sink_ == Sink::AsTheGamePlays
                             ? " format=s16le rate=48000 channels=1 norewinds=1"
                             : " formats=ac3-iec61937"));
    // auth-anonymous=1 admits clients without a matching cookie, so the cookie file named in
    // clientEnvironment() need not hold the server's.
    arguments.push_back("--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                        (folder_ / "runtime" / "native").string());
    std::vector<test_support::EnvironmentChange> environment = {
        {"HOME", (folder_ / "home").string()},
        {"XDG_CONFIG_HOME", (folder_ / "config").string()},
        {"XDG_RUNTIME_DIR", (folder_ / "runtime").string()},
        {"PULSE_RUNTIME_PATH", (folder_ / "runtime").string()},
        {"PULSE_STATE_PATH", (folder_ / "state").string()},
        {"PULSE_CONFIG", (folder_ / "daemon.conf").string()},
        // No X11 display to announce itself on, and no D-Bus session to start for it.
        {"DISPLAY", std::nullopt},
        {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
    };
    daemon_.emplace(test_support::ChildProgram::Options{.arguments = arguments,
                                                        .environment = environment,
                                                        .folder = folder_,
                                                        .outputFile = {},
                                                        .errorFile = folder_ / "pulseaudio.log"});
    std::vector<test_support::EnvironmentChange> client = clientEnvironment();
    // A daemon that has exited also ends the wait, so a bad start need not use up the whole
    // timeout; the running() at the end then turns that case into false.
    return waitUntil(
               [&] {
                   if (!daemon_->running()) {
                       return true;
                   }
                   // Exit code 0 means that pactl connected and got an answer, which a socket file
                   // alone would not show.
                   test_support::ChildProgram info({.arguments = {"pactl", "info"},
                                                    .environment = client,
                                                    .folder = {},
                                                    .outputFile = {},
                                                    .errorFile = {}});
                   return info.waitForExit(kStartTimeout) == 0;
               },
               kStartTimeout) &&
           daemon_->running();
}

void PrivateSoundServer::kill() {
    if (daemon_) {
        daemon_->kill();
    }
}

void PrivateSoundServer::stall() {
    // Inside the class a plain kill would name the member, hence ::kill for the system call.
    // running() is asked first so that no signal is sent for a server that has ended.
    if (daemon_ && daemon_->running()) {
        ::kill(daemon_->pid(), SIGSTOP);
    }
}

// SIGCONT leaves a process that is not stopped running as before, so the destructor can call this
// without knowing whether stall() came first.
void PrivateSoundServer::resume() {
    if (daemon_ && daemon_->running()) {
        ::kill(daemon_->pid(), SIGCONT);
    }
}

std::string PrivateSoundServer::log() const {
    return test_support::readFile(folder_ / "pulseaudio.log");
}

std::vector<test_support::EnvironmentChange> PrivateSoundServer::clientEnvironment() const {
    return {
        {"PULSE_SERVER", "unix:" + (folder_ / "runtime" / "native").string()},
        {"PULSE_CLIENTCONFIG", (folder_ / "client.conf").string()},
        {"PULSE_COOKIE", (folder_ / "cookie").string()},
        // The game's own setting, not the machine's, and nothing else tried first.
        {"PULSE_LATENCY_MSEC", std::nullopt},
        {"SDL_AUDIODRIVER", std::nullopt},
    };
}

MonitorRecording::MonitorRecording(const PrivateSoundServer& server,
                                   const std::filesystem::path& file)
    : file_(file) {
    recorder_.emplace(test_support::ChildProgram::Options{
        .arguments = monitorRecorderCommand(PrivateSoundServer::kSinkName),
        .environment = server.clientEnvironment(),
        .folder = {},
        .outputFile = file,
        .errorFile = file.string() + ".log"});
    // parec takes a moment to connect; what the sink plays before that is not recorded.
    waitUntil(
        [&] {
            std::error_code noFileYet;
            return std::filesystem::file_size(file_, noFileYet) > 0 || !recorder_->running();
        },
        kStartTimeout);
}

std::vector<std::int16_t> MonitorRecording::stop() {
    // What the server still holds for parec arrives within its latency.
    std::this_thread::sleep_for(300ms);
    // parec must end first so that the file has stopped growing. Two bytes make a sample and an
    // odd last byte is dropped: 9601 bytes give 4800 samples, 100 ms at 48000 Hz.
    recorder_->stop();
    return readRecording(file_);
}

}  // namespace desktop

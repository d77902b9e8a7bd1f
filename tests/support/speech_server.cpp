/*
 * Runs speech-dispatcher as a child process on a configuration written at construction. Without
 * sound variables, a shell command appends each text to said.txt, which said() reads back and
 * waitForSaid() polls; with them, espeak-ng plays through PulseAudio and nothing here fills that
 * file. start() comes before any client, and clients find the server by the socket path that
 * start() and clientEnvironment() both build.
 */
#include "support/speech_server.h"

#include <algorithm>
#include <fstream>

namespace desktop {

PrivateSpeechServer::PrivateSpeechServer(const std::filesystem::path& folder,
                                         std::vector<test_support::EnvironmentChange> soundServer)
    : folder_(folder), soundServer_(std::move(soundServer)) {
    for (const char* sub : {"home", "config/modules", "log"}) {
        std::filesystem::create_directories(folder_ / sub);
    }
    std::ofstream config(folder_ / "config" / "speechd.conf");
    // The member is tested because the parameter has already been moved from.
    if (soundServer_.empty()) {
        // The generic module runs a command for each text; this one only appends it to a file.
        // Its audio goes to ALSA's null device, as it is opened even though nothing is played.
        config << "AddModule \"record\" \"sd_generic\" \"record.conf\"\n"
               << "DefaultModule record\nAudioOutputMethod \"alsa\"\n";
        // ALSA looks for this file in HOME, which start() points at the same folder.
        std::ofstream(folder_ / "home" / ".asoundrc") << "pcm.!default { type null }\n";
        // Four backslashes here are two in the file, and printf must finally see a tab and a
        // newline escape: "hola" in Spanish becomes the line es, tab, hola.
        std::ofstream(folder_ / "config" / "modules" / "record.conf")
            << "GenericExecuteSynth \"printf '%s\\\\t%s\\\\n' \\'$LANGUAGE\\' \\'$DATA\\' >> "
            << (folder_ / "said.txt").string() << "\"\n"
            << "AddVoice \"es\" \"MALE1\" \"es\"\nGenericLanguage \"es\" \"es\" \"utf-8\"\n";
    } else {
        config << "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
               << "DefaultModule espeak-ng\nAudioOutputMethod \"pulse\"\n";
    }
    config << "DefaultLanguage \"en\"\n";
}

PrivateSpeechServer::~PrivateSpeechServer() {
    if (daemon_) {
        daemon_->stop();
    }
}

bool PrivateSpeechServer::start() {
    const std::filesystem::path socket = folder_ / "speechd.sock";
    std::error_code none;
    // A killed server can leave its socket file behind, and the wait below would take that for the
    // new server being ready. The error code keeps a missing file, as on the first start, from
    // throwing.
    std::filesystem::remove(socket, none);
    // A copy, so that a second start() does not add HOME and XDG_RUNTIME_DIR to soundServer_
    // again.
    std::vector<test_support::EnvironmentChange> environment = soundServer_;
    environment.push_back({"HOME", (folder_ / "home").string()});
    environment.push_back({"XDG_RUNTIME_DIR", folder_.string()});
    // --run-single keeps the server in the foreground; if it detached, running() would report the
    // child as ended. A timeout of 0 keeps it alive without clients.
    daemon_.emplace(test_support::ChildProgram::Options{
        .arguments = {"speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
                      (folder_ / "config").string(), "--communication-method", "unix_socket",
                      "--socket-path", socket.string(), "--pid-file",
                      (folder_ / "speechd.pid").string(), "--log-dir", (folder_ / "log").string()},
        .environment = environment,
        .folder = folder_,
        .outputFile = folder_ / "speechd.out",
        .errorFile = folder_ / "speechd.err"});
    return waitUntil([&] { return !daemon_->running() || std::filesystem::exists(socket); },
                     kStartTimeout) &&
           daemon_->running();
}

void PrivateSpeechServer::kill() {
    if (daemon_) {
        daemon_->kill();
    }
}

std::string PrivateSpeechServer::log() const {
    std::string all;
    for (const char* name : {"speechd.out", "speechd.err"}) {
        std::ifstream in(folder_ / name);
        all += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

std::vector<test_support::EnvironmentChange> PrivateSpeechServer::clientEnvironment() const {
    return {{"SPEECHD_ADDRESS", "unix_socket:" + (folder_ / "speechd.sock").string()}};
}

std::vector<std::string> PrivateSpeechServer::said() const {
    std::vector<std::string> lines;
    std::ifstream in(folder_ / "said.txt");
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool PrivateSpeechServer::waitForSaid(const std::string& text, std::size_t times) const {
    return waitUntil(
        [&] {
            // Whole lines are compared, so the text must include the language and the tab. The
            // count covers the file from its beginning, not from this call: to wait for a repeat,
            // ask for 2.
            const std::vector<std::string> lines = said();
            return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text)) >= times;
        },
        kScreenTimeout);
}

}  // namespace desktop

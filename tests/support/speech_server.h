#pragma once
// A speech-dispatcher of the test's own, from Debian's speech-dispatcher package, touching
// nothing of the machine's: its configuration, socket, log and home all in the test's folder.
// It either writes each text it is asked to say to a file, through the generic output module,
// with the language it was asked in; or says it with espeak-ng into a sound server.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/desktop_session.h"

namespace desktop {

class PrivateSpeechServer {
  public:
    // With no sound server's environment the texts go to the file; with one, they are said.
    explicit PrivateSpeechServer(const std::filesystem::path& folder,
                                 std::vector<test_support::EnvironmentChange> soundServer = {});
    ~PrivateSpeechServer();
    PrivateSpeechServer(const PrivateSpeechServer&) = delete;
    PrivateSpeechServer& operator=(const PrivateSpeechServer&) = delete;

    // Starts the server, again after kill(), and waits until it takes clients. False, with its
    // log in log(), when it does not.
    bool start();
    // Ends it at once, as a crash does.
    void kill();
    std::string log() const;

    // What a client of this server needs: its address.
    std::vector<test_support::EnvironmentChange> clientEnvironment() const;

    // The texts written so far, each as "LANGUAGE<tab>TEXT", in the order they were said.
    std::vector<std::string> said() const;
    // Waits until the text has been said `times` times; false when the time ran out first.
    bool waitForSaid(const std::string& text, std::size_t times = 1) const;

  private:
    std::filesystem::path folder_;
    std::vector<test_support::EnvironmentChange> soundServer_;
    std::optional<test_support::ChildProgram> daemon_;
};

}  // namespace desktop

#include "backends/speechd/speechd_output.h"

#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "backends/posix/translation.h"
#include "backends/speechd/speech_library.h"

namespace platform::speechd {

namespace {

// More texts than this waiting means the service is far behind: the oldest go unsaid.
constexpr std::size_t kMostWaiting = 16;
// How soon after a failed connection the next text tries again.
constexpr auto kRetryAfter = std::chrono::seconds(2);
// How long the end of the game waits for a text being handed over before it leaves.
constexpr auto kMostWaitAtEnd = std::chrono::milliseconds(500);

struct Request {
    std::string text;
    bool interrupting = false;
};

}  // namespace

struct SpeechDispatcherOutput::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Request> waiting;
    bool ending = false;
    bool ended = false;

    void run();
};

namespace {

// The connection, only ever touched by the backend's thread.
class Connection {
  public:
    ~Connection() { close(); }

    // Connects if there is no connection and the last failure is old enough; true when
    // connected. The first failure after a start or a loss is told in one line.
    bool ready() {
        if (connection_ != nullptr) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (triedOnce_ && now - lastTry_ < kRetryAfter) {
            return false;
        }
        triedOnce_ = true;
        lastTry_ = now;
        library_ = speechLibrary();
        if (library_ == nullptr) {
            report(translated("the voice is silent: speech-dispatcher's library is not installed"));
            return false;
        }
        char* error = nullptr;
        // The address comes from SPEECHD_ADDRESS when it is set; the service is started as the
        // desktop starts it when it is not running yet.
        connection_ =
            library_->open2("mecanografia", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
        // The library's own message runs over several lines; one of ours says enough.
        std::free(error);
        if (connection_ == nullptr) {
            report(translated("the voice is silent: no speech-dispatcher answers"));
            return false;
        }
        if (library_->setLanguage(connection_, "es") != 0) {
            report(translated("the voice is silent: speech-dispatcher takes no Spanish"));
            close();
            return false;
        }
        told_ = false;
        return true;
    }

    // Gives the request to the service; false when the connection broke meanwhile.
    bool send(const Request& request) {
        if (request.interrupting && library_->cancel(connection_) != 0) {
            return false;
        }
        return request.text.empty() ||
               library_->say(connection_, SPD_MESSAGE, request.text.c_str()) >= 0;
    }

    void lost() {
        close();
        triedOnce_ = false;
        report(translated("the voice is silent: speech-dispatcher stopped answering"));
    }

  private:
    void close() {
        if (connection_ != nullptr) {
            library_->close(connection_);
            connection_ = nullptr;
        }
    }

    void report(const char* message) {
        if (!told_) {
            std::fprintf(stderr, "mecanografia: %s\n", message);
            told_ = true;
        }
    }

    const SpeechLibrary* library_ = nullptr;
    SPDConnection* connection_ = nullptr;
    bool triedOnce_ = false;
    bool told_ = false;
    std::chrono::steady_clock::time_point lastTry_;
};

}  // namespace

void SpeechDispatcherOutput::Shared::run() {
    // A service that has gone away makes writes to it fail instead of ending the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    std::unique_lock lock(mutex);
    {
        Connection connection;
        for (;;) {
            changed.wait(lock, [this] { return ending || !waiting.empty(); });
            if (ending) {
                break;
            }
            Request request = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            if (connection.ready() && !connection.send(request)) {
                // Restarted services are common (a session's login, an update): one more try.
                connection.lost();
                if (connection.ready()) {
                    connection.send(request);
                }
            }
            lock.lock();
        }
    }
    ended = true;
    changed.notify_all();
}

SpeechDispatcherOutput::SpeechDispatcherOutput() : shared_(std::make_shared<Shared>()) {
    // The thread keeps the shared part alive, so that a service that hangs cannot hold up the
    // end of the game: it is left behind then.
    std::thread([shared = shared_] { shared->run(); }).detach();
}

SpeechDispatcherOutput::~SpeechDispatcherOutput() {
    std::unique_lock lock(shared_->mutex);
    shared_->ending = true;
    shared_->changed.notify_all();
    shared_->changed.wait_for(lock, kMostWaitAtEnd, [this] { return shared_->ended; });
}

void SpeechDispatcherOutput::say(std::string_view text, platform::SpeechKind kind) {
    const bool interrupting = platform::interrupts(kind);
    {
        std::lock_guard lock(shared_->mutex);
        if (interrupting) {
            shared_->waiting.clear();
        }
        if (shared_->waiting.size() >= kMostWaiting) {
            shared_->waiting.pop_front();
        }
        shared_->waiting.push_back({std::string(text), interrupting});
    }
    shared_->changed.notify_one();
}

}  // namespace platform::speechd

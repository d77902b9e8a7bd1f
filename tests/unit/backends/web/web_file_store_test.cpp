#include "backends/web/web_file_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backends/headless/headless_platform.h"
#include "backends/headless/replay.h"
#include "platform/fatal.h"
#include "support/game_run.h"

namespace {

using platform::FatalError;
using platform::FileStore;
using platform::web::StorageArea;
using platform::web::WebFileStore;
using LoadStatus = StorageArea::LoadStatus;

constexpr char kName[] = "res.dat";
constexpr char kShipped[] = "8000,\"MADRID\"\r\n6000,\"LISBOA\"\r\n";

// The browser's storage and the folder in memory, with the outcomes the browser may give.
class FakeStorage : public StorageArea {
  public:
    std::map<std::string, std::string> stored;  // what the browser keeps
    std::map<std::string, std::string> memory;  // the folder in memory
    LoadResult nextLoad{LoadStatus::Loaded, ""};
    bool saveWorks = true;
    std::string writeError;
    int loads = 0;
    int saves = 0;
    std::string unreadable;  // why the stored entry of every file cannot be read, if it cannot
    std::string events;      // the locks, loads and saves in order

    LoadResult load() override {
        ++loads;
        events += "load ";
        if (nextLoad.status == LoadStatus::Loaded) {
            memory = stored;
        }
        return nextLoad;
    }
    bool save() override {
        ++saves;
        events += "save ";
        if (saveWorks) {
            stored = memory;
        }
        return saveWorks;
    }
    FileStore::ReadResult readFile(const std::string& name) override {
        FileStore::ReadResult result;
        if (!unreadable.empty()) {
            result.error = unreadable;
            return result;
        }
        const auto found = memory.find(name);
        result.status =
            found == memory.end() ? FileStore::ReadStatus::NotFound : FileStore::ReadStatus::Ok;
        if (found != memory.end()) {
            result.bytes = found->second;
        }
        return result;
    }
    std::string writeFile(const std::string& name, std::string_view bytes) override {
        if (writeError.empty()) {
            memory[name] = std::string(bytes);
        }
        return writeError;
    }
    std::string appendFile(const std::string& name, std::string_view bytes) override {
        if (writeError.empty()) {
            memory[name].append(bytes);
        }
        return writeError;
    }
    FileStore::ReadResult readFileEnd(const std::string& name, std::size_t maxBytes) override {
        FileStore::ReadResult result = readFile(name);
        if (result.bytes.size() > maxBytes) {
            result.bytes.erase(0, result.bytes.size() - maxBytes);
        }
        return result;
    }
    void lock() override { events += "lock "; }
    void unlock() override { events += "unlock "; }
};

class WebFileStoreTest : public testing::Test {
  protected:
    WebFileStore open() {
        return WebFileStore(storage_, [this] { ++notices_; });
    }

    FakeStorage storage_;
    int notices_ = 0;
};

TEST_F(WebFileStoreTest, TheFirstStartStoresTheShippedTable) {
    WebFileStore store = open();
    store.seed(kName, kShipped);
    EXPECT_EQ(storage_.stored[kName], kShipped);
    const FileStore::ReadResult read = store.read(kName);
    EXPECT_EQ(read.status, FileStore::ReadStatus::Ok);
    EXPECT_EQ(read.bytes, kShipped);
    EXPECT_EQ(notices_, 0);
}

TEST_F(WebFileStoreTest, AStoredTableIsKeptAndEveryRewriteIsStored) {
    storage_.stored[kName] = "1,\"ANA\"\r\n";
    WebFileStore store = open();
    store.seed(kName, kShipped);
    EXPECT_EQ(storage_.stored[kName], "1,\"ANA\"\r\n") << "a stored table is never seeded over";
    store.replace(kName, "2,\"EVA\"\r\n");
    EXPECT_EQ(storage_.stored[kName], "2,\"EVA\"\r\n");
    EXPECT_EQ(storage_.saves, 1);
}

// Another tab of the game may have written a score meanwhile: every read loads it first.
// A record is added after what another tab added meanwhile, and stored with it.
TEST_F(WebFileStoreTest, AnAppendKeepsAnotherTabsRecordsAndIsStored) {
    constexpr char kHistory[] = "progreso.csv";
    WebFileStore store = open();
    store.append(kHistory, "first\r\n");
    storage_.stored[kHistory] += "other tab\r\n";
    store.append(kHistory, "second\r\n");
    EXPECT_EQ(storage_.stored[kHistory], "first\r\nother tab\r\nsecond\r\n");
    EXPECT_EQ(store.readEnd(kHistory, 8).bytes, "second\r\n");

    // Storage that fails later stops nothing: the record is kept for this visit only, and the
    // page says once that nothing more is kept.
    storage_.nextLoad = {LoadStatus::Failed, "the browser did not answer in time"};
    store.append(kHistory, "third\r\n");
    EXPECT_EQ(store.readEnd(kHistory, 7).bytes, "third\r\n");
    EXPECT_EQ(storage_.stored[kHistory], "first\r\nother tab\r\nsecond\r\n");
    EXPECT_EQ(notices_, 1);
}

TEST_F(WebFileStoreTest, ReadsWhatAnotherTabStored) {
    WebFileStore store = open();
    store.seed(kName, kShipped);
    storage_.stored[kName] = "9999,\"OTRA\"\r\n";
    EXPECT_EQ(store.read(kName).bytes, "9999,\"OTRA\"\r\n");
}

TEST_F(WebFileStoreTest, RefusedStorageKeepsTheTableForThisVisitAndSaysSoOnce) {
    storage_.nextLoad = {LoadStatus::Refused, ""};
    WebFileStore store = open();
    EXPECT_EQ(notices_, 1);
    store.seed(kName, kShipped);
    store.replace(kName, "5,\"LUIS\"\r\n");
    store.replace(kName, "6,\"LUIS\"\r\n");
    EXPECT_EQ(store.read(kName).bytes, "6,\"LUIS\"\r\n");
    EXPECT_EQ(storage_.saves, 0);
    EXPECT_EQ(storage_.loads, 1);
    EXPECT_TRUE(storage_.stored.empty());
    EXPECT_EQ(notices_, 1);
}

TEST_F(WebFileStoreTest, AStoreThatStopsTakingFilesSaysSoOnceAndKeepsThemInMemory) {
    WebFileStore store = open();
    store.seed(kName, kShipped);
    storage_.saveWorks = false;
    store.replace(kName, "5,\"LUIS\"\r\n");
    store.replace(kName, "6,\"LUIS\"\r\n");
    EXPECT_EQ(notices_, 1);
    EXPECT_EQ(storage_.saves, 2) << "no save is tried once the browser has refused one";
    EXPECT_EQ(store.read(kName).bytes, "6,\"LUIS\"\r\n")
        << "the table of this visit is not lost to the stale stored one";
    EXPECT_EQ(storage_.stored[kName], kShipped);
}

// Stored files that cannot be loaded may still hold the player's scores: nothing is seeded over
// them, every read fails as an unreadable file on disk does, and nothing is ever written.
TEST_F(WebFileStoreTest, StorageThatCannotBeLoadedIsNeverWritten) {
    storage_.stored[kName] = "whatever the browser holds";
    storage_.nextLoad = {LoadStatus::Failed, "node type not supported"};
    WebFileStore store = open();
    store.seed(kName, kShipped);
    const FileStore::ReadResult read = store.read(kName);
    EXPECT_EQ(read.status, FileStore::ReadStatus::Failed);
    EXPECT_NE(read.error.find("node type not supported"), std::string::npos) << read.error;
    EXPECT_THROW(store.replace(kName, "1,\"X\"\r\n"), FatalError);
    EXPECT_EQ(storage_.saves, 0);
    EXPECT_TRUE(storage_.memory.empty());
    EXPECT_EQ(notices_, 0);
}

// Storage that fails or goes away in the middle of the visit (cleared, closed, too slow):
// the game plays on from the table it read last, says once that scores are no longer kept,
// and never writes the storage again.
TEST_F(WebFileStoreTest, StorageThatGoesAwayLaterLeavesTheTableOfThisVisit) {
    for (const StorageArea::LoadResult& later :
         {StorageArea::LoadResult{LoadStatus::Failed, "the browser did not answer in time"},
          StorageArea::LoadResult{LoadStatus::Refused, ""}}) {
        storage_ = FakeStorage();
        notices_ = 0;
        WebFileStore store = open();
        store.seed(kName, kShipped);
        storage_.nextLoad = later;
        storage_.memory[kName] = kShipped;
        const FileStore::ReadResult read = store.read(kName);
        EXPECT_EQ(read.status, FileStore::ReadStatus::Ok);
        EXPECT_EQ(read.bytes, kShipped);
        store.replace(kName, "1,\"X\"\r\n");
        EXPECT_EQ(store.read(kName).bytes, "1,\"X\"\r\n");
        EXPECT_EQ(storage_.saves, 1) << "only the seed was stored";
        EXPECT_EQ(notices_, 1);
    }
}

// An entry of the storage that is no readable file reads as an unreadable file on disk does.
TEST_F(WebFileStoreTest, AnUnreadableEntryFailsTheReadWithWhy) {
    storage_.unreadable = "the stored entry has no time";
    WebFileStore store = open();
    const FileStore::ReadResult read = store.read(kName);
    EXPECT_EQ(read.status, FileStore::ReadStatus::Failed);
    EXPECT_EQ(read.error,
              "cannot be read from the browser's storage (the stored entry has no time)");
}

// The lock of an update is taken before its read loads the newest table, and let go after the
// rewrite is stored.
TEST_F(WebFileStoreTest, AnUpdateHoldsTheLockFromItsLoadToItsStore) {
    WebFileStore store = open();
    store.seed(kName, kShipped);
    storage_.events.clear();
    store.beginUpdate(kName);
    store.read(kName);
    store.replace(kName, "1,\"X\"\r\n");
    store.endUpdate();
    EXPECT_EQ(storage_.events, "lock load save unlock ");
}

TEST_F(WebFileStoreTest, AFailedWriteInMemoryIsAFatalErrorWithItsMessage) {
    WebFileStore store = open();
    storage_.writeError = "Cannot allocate memory";
    try {
        store.replace(kName, kShipped);
        FAIL() << "no error";
    } catch (const FatalError& error) {
        EXPECT_EQ(std::string(error.what()), "res.dat: Cannot allocate memory");
    }
    EXPECT_EQ(storage_.saves, 0);
}

// The whole game over a store whose files cannot be loaded: "PUNTUACIONES" ends in the fatal
// error stop, as an unreadable file on disk does, and the stored bytes stay as they were.
TEST_F(WebFileStoreTest, TheGameStopsAtTheTableOfAStoreThatCannotBeLoaded) {
    storage_.stored[kName] = "hostile";
    storage_.nextLoad = {LoadStatus::Failed, "contents are not bytes"};
    WebFileStore store = open();
    store.seed(kName, kShipped);
    platform::headless::HeadlessPlatform machine(
        platform::headless::parseScript(
            "key space\nwait 0.5\nkey down\nkey down\nkey down\nkey down\n"
            "key enter\nwait 0.5\nkey space\n"),
        store);
    EXPECT_EQ(test_support::runGame(machine), platform::kFatalErrorStatus);
    bool toldWhy = false;
    for (int row = 1; row <= machine.screen().textRows(); ++row) {
        toldWhy = toldWhy ||
                  machine.screen().rowText(row).find("contents are not bytes") != std::string::npos;
    }
    EXPECT_TRUE(toldWhy);
    EXPECT_EQ(storage_.stored[kName], "hostile");
    EXPECT_EQ(storage_.saves, 0);
}

}  // namespace

/*
 * Serves file calls from the area's folder in memory, with keeping_ deciding how far the browser's
 * storage takes part. InStorage loads before reads and appends and saves after writes,
 * ForThisVisit uses memory alone, and Broken, set only by the constructor, refuses both. The state
 * never returns to InStorage. replace does not load first, so a caller that rewrites from earlier
 * contents should read them between beginUpdate and endUpdate.
 */
#include "backends/web/web_file_store.h"

#include <utility>

#include "platform/fatal.h"

namespace platform::web {

// Keeps a reference to area, which must outlive the store. scoresNotKept can be called before this
// constructor returns, so what it uses must be ready by then.
WebFileStore::WebFileStore(StorageArea& area, std::function<void()> scoresNotKept)
    : area_(area), scoresNotKept_(std::move(scoresNotKept)) {
    const StorageArea::LoadResult loaded = area_.load();
    switch (loaded.status) {
        case StorageArea::LoadStatus::Loaded:
            break;
        case StorageArea::LoadStatus::Refused:
            keepForThisVisit();
            break;
        case StorageArea::LoadStatus::Failed:
            keeping_ = Keeping::Broken;
            loadError_ = loaded.error;
            break;
    }
}

void WebFileStore::keepForThisVisit() {
    // Only the first change of state gets through, which is what limits the notice to one.
    if (keeping_ == Keeping::InStorage) {
        keeping_ = Keeping::ForThisVisit;
        scoresNotKept_();
    }
}

void WebFileStore::seed(const std::string& name, std::string_view bytes) {
    // Only a file known to be missing is written: a read that failed for another reason leaves it
    // alone.
    if (keeping_ == Keeping::Broken || area_.readFile(name).status != ReadStatus::NotFound) {
        return;
    }
    replace(name, bytes);
}

bool WebFileStore::loadIfKept() {
    // Here a load that fails counts like a refused one and does not lead to Broken, unlike in the
    // constructor. Once in ForThisVisit, no further load is tried.
    if (keeping_ == Keeping::InStorage && area_.load().status != StorageArea::LoadStatus::Loaded) {
        // What was read before is still here: the game plays on from it.
        keepForThisVisit();
    }
    return keeping_ != Keeping::Broken;
}

FileStore::ReadResult WebFileStore::unreadable() const {
    ReadResult result;
    result.status = ReadStatus::Failed;
    result.error = "cannot be read from the browser's storage (" + loadError_ + ")";
    return result;
}

void WebFileStore::refuseWrite(const std::string& name) const {
    throw FatalError(name + ": cannot be written, the browser's storage could not be read (" +
                     loadError_ + ")");
}

FileStore::ReadResult WebFileStore::read(const std::string& name) {
    if (!loadIfKept()) {
        return unreadable();
    }
    ReadResult result = area_.readFile(name);
    if (result.status == ReadStatus::Failed) {
        result.error = "cannot be read from the browser's storage (" + result.error + ")";
    }
    return result;
}

void WebFileStore::beginUpdate(const std::string&) {
    // A second begin before the end takes no second lock, and without storage there is nothing to
    // share with other tabs.
    if (keeping_ == Keeping::InStorage && !locked_) {
        area_.lock();
        locked_ = true;
    }
}

void WebFileStore::endUpdate() {
    // Tests locked_ and not keeping_: a failed save during the update may have changed the state
    // while the lock is still held.
    if (locked_) {
        area_.unlock();
        locked_ = false;
    }
}

void WebFileStore::replace(const std::string& name, std::string_view bytes) {
    if (keeping_ == Keeping::Broken) {
        refuseWrite(name);
    }
    const std::string error = area_.writeFile(name, bytes);
    if (!error.empty()) {
        throw FatalError(name + ": " + error);
    }
    // A save that fails is no error for the caller, since the bytes are already in memory; only a
    // failed write to memory throws, and that happens before storage is touched.
    if (keeping_ == Keeping::InStorage && !area_.save()) {
        keepForThisVisit();
    }
}

void WebFileStore::append(const std::string& name, std::string_view bytes) {
    // Must come before the bytes are added, because a load after that could bring back the folder
    // without them.
    if (!loadIfKept()) {
        refuseWrite(name);
    }
    const std::string error = area_.appendFile(name, bytes);
    if (!error.empty()) {
        throw FatalError(name + ": " + error);
    }
    if (keeping_ == Keeping::InStorage && !area_.save()) {
        keepForThisVisit();
    }
}

FileStore::ReadResult WebFileStore::readEnd(const std::string& name, std::size_t maxBytes) {
    if (!loadIfKept()) {
        return unreadable();
    }
    return area_.readFileEnd(name, maxBytes);
}

}  // namespace platform::web

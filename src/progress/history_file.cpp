#include "progress/history_file.h"

#include <string_view>

#include "platform/fatal.h"

namespace progress {

void HistoryFile::append(const HistoryRecord& record) {
    // Another game may be about to add its record too: whichever first finds the file empty
    // writes the header, and only that one.
    const platform::FileService::Update update(store_, kHistoryName);
    std::string bytes;
    // After a record of this game's the file is known to end with a whole line; before it, its
    // last byte tells.
    if (!endsWithLine_) {
        const platform::FileStore::ReadResult last = store_.readEnd(kHistoryName, 1);
        if (last.status != platform::FileStore::ReadStatus::Failed) {
            if (last.bytes.empty()) {
                bytes = historyHeader();
            } else if (last.bytes.back() != '\n') {
                bytes = "\r\n";
            }
        }
    }
    bytes += historyLine(record);
    try {
        store_.append(kHistoryName, bytes);
        endsWithLine_ = true;
    } catch (const platform::FatalError& error) {
        if (!told_) {
            told_ = true;
            cannotWrite_(error.what());
        }
    }
}

NewestRecords HistoryFile::readNewest(std::size_t maxBytes) const {
    NewestRecords newest;
    const platform::FileStore::ReadResult read = store_.readEnd(kHistoryName, maxBytes);
    newest.readFailed = read.status == platform::FileStore::ReadStatus::Failed;
    if (read.status != platform::FileStore::ReadStatus::Ok) {
        newest.wholeFile = !newest.readFailed;
        return newest;
    }
    std::string_view bytes = read.bytes;
    newest.wholeFile = bytes.size() < maxBytes;
    if (!newest.wholeFile) {
        // The first line read is most likely the end of a longer one.
        const std::size_t lineEnd = bytes.find('\n');
        bytes.remove_prefix(lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1);
    }
    // A last line without its line end was cut short while written, and is not read.
    for (std::size_t lineEnd = bytes.find('\n'); lineEnd != std::string_view::npos;
         lineEnd = bytes.find('\n')) {
        std::string_view line = bytes.substr(0, lineEnd);
        bytes.remove_prefix(lineEnd + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (std::optional<HistoryRecord> record = parseHistoryLine(line)) {
            newest.records.push_back(std::move(*record));
        }
    }
    return newest;
}

}  // namespace progress

#pragma once
// The history file progreso.csv, beside the high-score table in the same store: records added
// at its end one at a time, and its newest records read from its end.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "progress/history_record.h"

namespace progress {

inline constexpr char kHistoryName[] = "progreso.csv";

// The most of the file's end that is read: two or three thousand records, far more than the
// chart and the averages show and enough for every key's figures, and little enough to read and
// take apart at once whatever the file's size.
inline constexpr std::size_t kHistoryReadBytes = 256 * 1024;

struct NewestRecords {
    std::vector<HistoryRecord> records;  // in file order, the oldest read first
    bool wholeFile = false;              // the read reached the file's start
    bool readFailed = false;
};

class HistoryFile {
  public:
    // `cannotWrite` is told, once, why a record could not be kept; the game goes on.
    HistoryFile(platform::FileStore& store, std::function<void(const std::string&)> cannotWrite)
        : store_(store), cannotWrite_(std::move(cannotWrite)) {}

    // The header goes first into a new or empty file; a last line left torn is ended first, so
    // that the record starts a line of its own.
    void append(const HistoryRecord& record);

    // The records of the file's last maxBytes; lines that are no records (the header, a torn
    // line, junk) are skipped.
    NewestRecords readNewest(std::size_t maxBytes = kHistoryReadBytes) const;

  private:
    platform::FileStore& store_;
    std::function<void(const std::string&)> cannotWrite_;
    bool told_ = false;
    bool endsWithLine_ = false;  // this game's last append went in whole
};

}  // namespace progress

/*
 * Turns a learner's progress into the lines of curso.txt and back, and keeps lessons passed from
 * being lost. Reading is forgiving: what cannot be read leaves its field at the default or at 0.
 * CourseFile::write reads the file again, merges the lesson figures and replaces the whole text,
 * so lines the parser does not know are not carried over.
 */
#include "course/course_file.h"

#include <algorithm>
#include <charconv>

#include "platform/fatal.h"
#include "platform/utf8.h"

namespace course {

namespace {

constexpr std::string_view kSpainLine = "España ";
constexpr std::string_view kLatinAmericaLine = "Latinoamérica ";
constexpr std::string_view kPinnedLine = "fijadas ";
constexpr std::size_t kMostPinned = 12;

// A lesson number as the file writes it; anything else, or one past the course, reads as none.
int lessonsOf(std::string_view text, int most) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "3" gives 3, while "", "3x" and "-1" give 0. A figure
    // above `most` is cut down to it, so 150 gives 99.
    if (error != std::errc() || end != text.data() + text.size() || number < 0) {
        return 0;
    }
    return std::min(number, most);
}

}  // namespace

CourseProgress parseCourseProgress(std::string_view bytes) {
    CourseProgress progress;
    constexpr int kMostLessons = 99;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a newline leaves `end` at npos; `bytes` then becomes empty, which
        // ends the loop.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with(kSpainLine)) {
            progress.passedSpain = lessonsOf(line.substr(kSpainLine.size()), kMostLessons);
        } else if (line.starts_with(kLatinAmericaLine)) {
            progress.passedLatinAmerica =
                lessonsOf(line.substr(kLatinAmericaLine.size()), kMostLessons);
        } else if (line.starts_with(kPinnedLine)) {
            const std::optional<std::string> pinned =
                platform::cp437OfUtf8(line.substr(kPinnedLine.size()));
            // A list that is too long is ignored whole, not cut to its first 12.
            if (pinned && pinned->size() <= kMostPinned) {
                progress.pinned = *pinned;
            }
        }
    }
    return progress;
}

std::string courseProgressText(const CourseProgress& progress) {
    std::string text = std::string(kSpainLine) + std::to_string(progress.passedSpain) + "\n" +
                       std::string(kLatinAmericaLine) +
                       std::to_string(progress.passedLatinAmerica) + "\n";
    // With nothing pinned the line is left out, and its absence reads back as nothing pinned.
    if (!progress.pinned.empty()) {
        text += std::string(kPinnedLine) + platform::utf8OfCp437(progress.pinned) + "\n";
    }
    return text;
}

CourseProgress CourseFile::read() {
    const platform::FileStore::ReadResult result = store_.read(kCourseFileName);
    if (result.status != platform::FileStore::ReadStatus::Ok) {
        return {};
    }
    return parseCourseProgress(result.bytes);
}

void CourseFile::write(const CourseProgress& progress) {
    try {
        // Another game of the same learner may have passed a lesson meanwhile: the read, the
        // higher figures and the rewrite are one update.
        const platform::FileService::Update update(store_, kCourseFileName);
        CourseProgress kept = progress;
        const CourseProgress onDisk = read();
        // Only the lessons are merged. The pinned keys are the caller's, or a key taken off the
        // list would come back from the file.
        kept.passedSpain = std::max(kept.passedSpain, onDisk.passedSpain);
        kept.passedLatinAmerica = std::max(kept.passedLatinAmerica, onDisk.passedLatinAmerica);
        store_.replace(kCourseFileName, courseProgressText(kept));
    } catch (const platform::FatalError& error) {
        if (!told_) {
            told_ = true;
            cannotWrite_(error.what());
        }
    }
}

}  // namespace course

#include "platform/files.h"

#include "platform/fatal.h"
#include "platform/number_format.h"

namespace platform {

namespace {
constexpr const char* kInputPastEnd = "Input past end of file";
constexpr const char* kBadFileMode = "Bad file mode";
}  // namespace

bool FileService::openForInputIfExists(const std::string& name) {
    close();
    FileStore::ReadResult result = store_.read(name);
    switch (result.status) {
        case FileStore::ReadStatus::Ok:
            input_.emplace(std::move(result.bytes));
            return true;
        case FileStore::ReadStatus::NotFound:
            return false;
        case FileStore::ReadStatus::Failed:
            break;
    }
    throw FatalError(name + ": " + result.error);
}

bool FileService::atEnd() const {
    return !input_ || input_->atEnd();
}

double FileService::readNumber() {
    if (!input_) {
        throw FatalError(kBadFileMode);
    }
    const std::optional<double> value = input_->readNumber();
    if (!value) {
        throw FatalError(kInputPastEnd);
    }
    return *value;
}

std::string FileService::readString() {
    if (!input_) {
        throw FatalError(kBadFileMode);
    }
    std::optional<std::string> text = input_->readString();
    if (!text) {
        throw FatalError(kInputPastEnd);
    }
    return std::move(*text);
}

void FileService::openForOutput(const std::string& name) {
    close();
    outputName_ = name;
    output_.clear();
}

void FileService::writeNumberAndString(double number, std::string_view text) {
    if (!outputName_) {
        throw FatalError(kBadFileMode);
    }
    std::string digits = numberToText(number);
    if (!digits.empty() && digits.front() == ' ') {
        digits.erase(0, 1);
    }
    output_ += digits;
    output_ += ",\"";
    // The line has no escapes: a quote, a line break or an end-of-file byte inside the string
    // would make the file read back as something else, so they are left out.
    for (const char c : text) {
        if (c != '"' && c != '\r' && c != '\n' && c != '\x1a') {
            output_ += c;
        }
    }
    output_ += "\"\r\n";
}

void FileService::close() {
    input_.reset();
    if (outputName_) {
        // Forget the file before writing it, so that a failure is reported once and a later
        // close does not try again.
        const std::string name = std::move(*outputName_);
        outputName_.reset();
        const std::string bytes = std::move(output_);
        output_.clear();
        store_.replace(name, bytes);
    }
}

}  // namespace platform

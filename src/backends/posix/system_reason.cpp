/*
 * Turns errno values into fixed English reasons, and later finds such a reason at the end of a
 * finished message to translate it. Both directions share kReasons: systemReason searches it by
 * number, while withReasonTranslated searches it by text through ownReason. A message can
 * therefore be built and passed on in English, and be translated only at the point where it is
 * written out.
 */
#include "backends/posix/system_reason.h"

#include <cerrno>
#include <cstring>

#include "backends/posix/file_messages.h"
#include "backends/posix/translation.h"

namespace platform {

namespace {

struct Reason {
    int error;
    const char* english;
};

// What opening, reading, writing, renaming, linking, locking and syncing a file, making a
// folder and following a link can give, on a local disk or a shared one.
constexpr Reason kReasons[] = {
    {EACCES, toTranslate("Permission denied")},
    {EPERM, toTranslate("Operation not permitted")},
    {ENOENT, toTranslate("No such file or directory")},
    {ENOTDIR, toTranslate("Not a directory")},
    {EISDIR, toTranslate("Is a directory")},
    {EEXIST, toTranslate("File exists")},
    {ENOTEMPTY, toTranslate("Directory not empty")},
    {ELOOP, toTranslate("Too many levels of symbolic links")},
    {ENAMETOOLONG, toTranslate("File name too long")},
    {EXDEV, toTranslate("Invalid cross-device link")},
    {ENOSPC, toTranslate("No space left on device")},
    {EDQUOT, toTranslate("Disk quota exceeded")},
    {EFBIG, toTranslate("File too large")},
    {EROFS, toTranslate("Read-only file system")},
    {EIO, toTranslate("Input/output error")},
    {EBUSY, toTranslate("Device or resource busy")},
    {ETXTBSY, toTranslate("Text file busy")},
    {EMFILE, toTranslate("Too many open files")},
    {ENFILE, toTranslate("Too many open files in system")},
    {ENOMEM, toTranslate("Cannot allocate memory")},
    {ENXIO, toTranslate("No such device or address")},
    {ENODEV, toTranslate("No such device")},
    {EINVAL, toTranslate("Invalid argument")},
    {EOVERFLOW, toTranslate("Value too large for defined data type")},
    {EAGAIN, toTranslate("Resource temporarily unavailable")},
    {ENOTSUP, toTranslate("Operation not supported")},
    {ENOLCK, toTranslate("No locks available")},
    {ESTALE, toTranslate("Stale file handle")},
    {ETIMEDOUT, toTranslate("Connection timed out")},
};

// The English text when it is one of the program's own reasons.
const char* ownReason(std::string_view text) {
    if (text == kNotRegular) {
        return kNotRegular;
    }
    // The table's own pointer is returned, not the caller's text: translated() needs a
    // null-terminated string, which a slice of a message need not be.
    for (const Reason& reason : kReasons) {
        if (text == reason.english) {
            return reason.english;
        }
    }
    return nullptr;
}

}  // namespace

std::string systemReason(int error) {
    for (const Reason& reason : kReasons) {
        if (reason.error == error) {
            return reason.english;
        }
    }
    // A text from here that is not in kReasons is left as it is by withReasonTranslated.
    return std::strerror(error);
}

std::string withReasonTranslated(std::string_view message) {
    // The last separator counts, since a path or an earlier part may hold ": " too. In "res.dat:
    // File exists" it is found at 7, so the reason starts at 9; with no separator the start is 0
    // and the prefix below is empty.
    const std::size_t separator = message.rfind(": ");
    const std::size_t start = separator == std::string_view::npos ? 0 : separator + 2;
    const char* english = ownReason(message.substr(start));
    if (english == nullptr) {
        return std::string(message);
    }
    return std::string(message.substr(0, start)) + translated(english);
}

}  // namespace platform

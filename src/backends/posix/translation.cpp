#include "backends/posix/translation.h"

#include <libintl.h>
#include <locale.h>

namespace platform {

namespace {

// The system's language for messages alone. It is used only while a text is looked up, so that
// nothing else of the process follows it.
locale_t messagesLocale = nullptr;

}  // namespace

void useSystemLanguage(const std::filesystem::path& catalogues) {
    bindtextdomain(kTextDomain, catalogues.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    if (messagesLocale == nullptr) {
        messagesLocale = newlocale(LC_MESSAGES_MASK, "", nullptr);
    }
}

const char* translated(const char* english) {
    if (messagesLocale == nullptr) {
        return english;
    }
    const locale_t previous = uselocale(messagesLocale);
    const char* text = dgettext(kTextDomain, english);
    uselocale(previous);
    return text;
}

std::string translated(const char* english, std::initializer_list<std::string_view> values) {
    const std::string_view pattern = translated(english);
    std::string text;
    const std::string_view* value = values.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern.compare(at, 2, "%s") == 0 && value != values.end()) {
            text += *value++;
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

}  // namespace platform

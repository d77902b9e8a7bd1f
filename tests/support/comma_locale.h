#pragma once
// The decimal comma of a Spanish system, for the C library and for the C++ streams, while one of
// these lives; the old locales come back at its end.

#include <locale>
#include <string>

namespace test_support {

// The Spanish locale that the test set-up generates (scripts/setup test).
inline constexpr const char* kSpanishLocale = "es_ES.UTF-8";

class CommaLocale {
  public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Whether the C library took the Spanish locale; the C++ streams always write a comma.
    bool installed() const { return installed_; }

  private:
    std::string previousC_;
    bool installed_ = false;
    std::locale previousCpp_;
};

}  // namespace test_support

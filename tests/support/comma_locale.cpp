/*
 * Switches the process-wide C and C++ locales to a decimal comma in the constructor and restores
 * both in the destructor.
 */
#include "support/comma_locale.h"

#include <clocale>

namespace test_support {

namespace {

struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: 1234567 is written 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

CommaLocale::CommaLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
    installed_ = std::setlocale(LC_ALL, kSpanishLocale) != nullptr;
    previousCpp_ = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
}

CommaLocale::~CommaLocale() {
    // Setting a named C++ locale also sets the C one, so the C locale is restored last.
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
}

}  // namespace test_support

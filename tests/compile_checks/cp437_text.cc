// Compiled and never run (cmake/compile_checks.cmake): a game text in code page 437's characters
// compiles; one with a character that code page 437 lacks, or with bytes that are not UTF-8,
// stops the compilation at the literal.

#include "platform/cp437_text.h"

using platform::operator""_cp437;

#if defined(CHECK_LACKING_CHARACTER)
constexpr auto kText = "Cuesta 5 €"_cp437;
#elif defined(CHECK_NOT_UTF8)
constexpr auto kText = "Est\xA0 correcto"_cp437;
#else
constexpr auto kText = "¿Está correcto? ¡Sí, señor!"_cp437;
#endif

static_assert(!kText.empty());

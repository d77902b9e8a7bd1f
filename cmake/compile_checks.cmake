# Checks that the compiler itself makes: a game text whose characters code page 437 has compiles,
# and one with a character that it lacks, or with bytes that are not UTF-8, does not.
set(CP437_CHECK_SOURCE ${CMAKE_SOURCE_DIR}/tests/compile_checks/cp437_text.cc)
set(CP437_CHECK_COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -x c++
    -I${CMAKE_SOURCE_DIR}/src ${CP437_CHECK_SOURCE})
add_test(NAME Cp437Text.CompilesCharactersOfCodePage437 COMMAND ${CP437_CHECK_COMMAND})
add_test(NAME Cp437Text.RefusesACharacterCodePage437Lacks
    COMMAND ${CP437_CHECK_COMMAND} -DCHECK_LACKING_CHARACTER)
set_tests_properties(Cp437Text.RefusesACharacterCodePage437Lacks PROPERTIES
    PASS_REGULAR_EXPRESSION "characterHasNoCodePage437Byte")
add_test(NAME Cp437Text.RefusesBytesThatAreNotUtf8 COMMAND ${CP437_CHECK_COMMAND} -DCHECK_NOT_UTF8)
set_tests_properties(Cp437Text.RefusesBytesThatAreNotUtf8 PROPERTIES
    PASS_REGULAR_EXPRESSION "textIsNotUtf8")
set_tests_properties(Cp437Text.CompilesCharactersOfCodePage437
    Cp437Text.RefusesACharacterCodePage437Lacks Cp437Text.RefusesBytesThatAreNotUtf8
    PROPERTIES LABELS unit)

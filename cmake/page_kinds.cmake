# Writes OUTPUT, the page's JavaScript library of PageKinds, from HEADER (page_kinds.h): every
# `inline constexpr int kName = number;` of the header becomes `kName: number` of PageKinds, so
# that the game's code and the page's read each number from the same line. A constant written
# in any other form stops the build rather than go missing from the page.

file(STRINGS ${HEADER} lines REGEX "^[ \t]*(inline|constexpr|const|static|int|enum) ")
set(kinds "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^inline constexpr int (k[A-Za-z0-9]+) = (-?[0-9]+);")
        message(FATAL_ERROR "${HEADER}: a constant the page cannot read: ${line}")
    endif()
    string(APPEND kinds "    ${CMAKE_MATCH_1}: ${CMAKE_MATCH_2},\n")
endforeach()
if(kinds STREQUAL "")
    message(FATAL_ERROR "${HEADER} holds no constant")
endif()

file(WRITE ${OUTPUT} "\
// Written by the build from page_kinds.h: the numbers that the game's code and the page pass
// each other for a kind of something, under the names the game's code gives them.

mergeInto(LibraryManager.library, {
  $PageKinds: {
${kinds}  },
});
")

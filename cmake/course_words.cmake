# The course's words: the Spanish fortunes' words that a Spanish word list spells, counted, less
# the blocklist's, written as the source of course::courseWords() by a tool that runs on the
# build machine. Debian's packages are read at build time only, so the game needs none of them
# to run. Included by cmake/tools.cmake; the browser build compiles the same generated source.

set(COURSE_FORTUNES_DIR /usr/share/games/fortunes/es CACHE PATH
    "Folder of the Spanish fortunes (fortunes-es), whose *.u8 files give the words' counts")
set(COURSE_WORD_LIST /usr/share/dict/spanish CACHE FILEPATH
    "Spanish word list (wspanish), one word a line")
set(COURSE_HUNSPELL_DIC /usr/share/hunspell/es_ES.dic CACHE FILEPATH
    "Spanish hunspell dictionary (hunspell-es), whose stems are taken as spelled")
set(COURSE_BLOCKLIST ${CMAKE_SOURCE_DIR}/data/course/palabras-excluidas.txt CACHE FILEPATH
    "Words kept out of the course, one a line")

add_executable(build-word-list tools/build_word_list.cpp src/platform/utf8.cpp
    src/platform/cp437.cpp)
target_include_directories(build-word-list PRIVATE src)
set(COURSE_WORDS_SOURCE ${CMAKE_BINARY_DIR}/generated/course_words.cpp)
# A fortune added or taken away changes the counts: the folder's files are looked at again at
# every configuration.
file(GLOB COURSE_FORTUNES CONFIGURE_DEPENDS ${COURSE_FORTUNES_DIR}/*.u8)
add_custom_command(
    OUTPUT ${COURSE_WORDS_SOURCE}
    COMMAND build-word-list ${COURSE_FORTUNES_DIR} ${COURSE_WORD_LIST} ${COURSE_HUNSPELL_DIC}
            ${COURSE_BLOCKLIST} ${COURSE_WORDS_SOURCE}
    DEPENDS build-word-list ${COURSE_FORTUNES} ${COURSE_WORD_LIST} ${COURSE_HUNSPELL_DIC}
            ${COURSE_BLOCKLIST}
    COMMENT "Counting the course's words"
    VERBATIM)
add_custom_target(course-words DEPENDS ${COURSE_WORDS_SOURCE})

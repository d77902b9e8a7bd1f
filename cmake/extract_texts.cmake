# Writes OUTPUT, the template of the catalogues: every text that the program writes outside the
# game's screens, the texts of its desktop entry and metainfo, and the page's lines, in English
# as the sources give them. Run by the `pot` target, and by the test that checks the catalogue against the
# sources. SOURCE is the source folder.

set(program_sources apps/game_main.cpp)
file(GLOB_RECURSE backend_sources RELATIVE ${SOURCE} ${SOURCE}/src/backends/sdl/*.cpp
     ${SOURCE}/src/backends/speechd/*.cpp)
list(APPEND backend_sources src/backends/posix/config_choice.cpp src/backends/posix/file_messages.h
     src/backends/posix/system_reason.cpp)
list(APPEND program_sources ${backend_sources})
list(SORT program_sources)
set(common --from-code=UTF-8 --package-name=mecanografia "--copyright-holder=The mecanografia developers" --no-wrap
    --sort-by-file --directory=${SOURCE})

execute_process(
    COMMAND xgettext ${common} --language=C++ --keyword= --keyword=translated:1
            --keyword=toTranslate:1
            --keyword=windowError:1 --output=${OUTPUT}.program ${program_sources}
    RESULT_VARIABLE failed)
if(NOT failed)
    execute_process(
        COMMAND xgettext ${common} --output=${OUTPUT}.data data/mecanografia.desktop.in
                data/mecanografia.metainfo.xml.in
        RESULT_VARIABLE failed)
endif()

# The page's lines, which no xgettext reads: the texts between its tags outside its style and
# scripts, its labels and its description, each with its blanks collapsed as the page's
# translation looks them up (web/page_language.js).
file(READ ${SOURCE}/web/index.html page)
string(REGEX REPLACE "<style>[^<]*</style>" "" page "${page}")
string(REGEX REPLACE "<script>[^<]*</script>" "" page "${page}")
string(REGEX REPLACE "<noscript>.*</noscript>" "" page "${page}")
string(REGEX MATCHALL ">[^<>]*[A-Za-z][^<>]*<" tagged "${page}")
string(REGEX MATCHALL "(aria-label|name=\"description\" content)=\"[^\"]*\"" attributes
       "${page}")
set(texts)
foreach(text IN LISTS tagged)
    string(REGEX REPLACE "^>(.*)<$" "\\1" text "${text}")
    list(APPEND texts "${text}")
endforeach()
foreach(attribute IN LISTS attributes)
    string(REGEX REPLACE "^.*=\"(.*)\"$" "\\1" text "${attribute}")
    list(APPEND texts "${text}")
endforeach()
set(entries "")
foreach(text IN LISTS texts)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(APPEND entries "\n#: web/index.html\nmsgid \"${text}\"\nmsgstr \"\"\n")
endforeach()
file(WRITE ${OUTPUT}.page "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n${entries}")

if(NOT failed)
    execute_process(
        COMMAND msgcat --no-wrap --use-first --output-file=${OUTPUT} ${OUTPUT}.program
                ${OUTPUT}.data ${OUTPUT}.page
        RESULT_VARIABLE failed)
endif()
file(REMOVE ${OUTPUT}.program ${OUTPUT}.data ${OUTPUT}.page)
if(failed)
    message(FATAL_ERROR "cannot write ${OUTPUT}")
endif()

# A page's line that the program or its desktop entry writes too ("Lessons") is one entry, whose
# places msgcat takes from its first source alone; the page's place is added to it, since the
# page takes its Spanish from the entries that name it.
file(READ ${OUTPUT} template)
foreach(text IN LISTS texts)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" pattern "${text}")
    string(REGEX MATCH "\n#: [^\n]*\nmsgid \"${pattern}\"\n" entry "${template}")
    if(entry AND NOT entry MATCHES "web/index\\.html")
        string(REGEX REPLACE "\n(#: [^\n]*)\n" "\n\\1 web/index.html\n" placed "${entry}")
        string(REPLACE "${entry}" "${placed}" template "${template}")
    endif()
endforeach()
file(WRITE ${OUTPUT} "${template}")

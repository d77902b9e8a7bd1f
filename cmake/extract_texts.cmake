# Writes OUTPUT, the template of the catalogues: every text that the program writes outside the
# game's screens, and the texts of its desktop entry and metainfo, in English as the sources
# give them. Run by the `pot` target, and by the test that checks the catalogue against the
# sources. SOURCE is the source folder.

set(program_sources apps/game_main.cpp)
file(GLOB_RECURSE backend_sources RELATIVE ${SOURCE} ${SOURCE}/src/platform/sdl/*.cpp)
list(APPEND program_sources ${backend_sources})
list(SORT program_sources)
set(common --from-code=UTF-8 --package-name=mecanografia "--copyright-holder=The mecanografia developers" --no-wrap
    --sort-by-file --directory=${SOURCE})

execute_process(
    COMMAND xgettext ${common} --language=C++ --keyword= --keyword=translated:1
            --keyword=windowError:1 --output=${OUTPUT}.program ${program_sources}
    RESULT_VARIABLE failed)
if(NOT failed)
    execute_process(
        COMMAND xgettext ${common} --output=${OUTPUT}.data data/mecanografia.desktop.in
                data/mecanografia.metainfo.xml.in
        RESULT_VARIABLE failed)
endif()
if(NOT failed)
    execute_process(
        COMMAND msgcat --no-wrap --use-first --output-file=${OUTPUT} ${OUTPUT}.program
                ${OUTPUT}.data
        RESULT_VARIABLE failed)
endif()
file(REMOVE ${OUTPUT}.program ${OUTPUT}.data)
if(failed)
    message(FATAL_ERROR "cannot write ${OUTPUT}")
endif()

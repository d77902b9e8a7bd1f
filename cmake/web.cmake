# The browser build: the same game compiled with Emscripten, wired to the page's backend in
# src/backends/page, and the page's own files from web/. Configure a folder of its own with
# `cmake --preset wasm` (or emcmake). The font's source, the course's words' and the icons come
# from tools that run on this machine, since the build machine's console fonts and Spanish texts
# are read by native tools: the native build's, when MECANO_FONT_SOURCE,
# MECANO_COURSE_WORDS_SOURCE and MECANO_PAINT_ICON name them, otherwise a build of those tools
# alone (MECANO_HOST_TOOLS) in host-tools/ of this folder, made with the build.
#
#   emcmake cmake -S . -B build/wasm [-DMECANO_FONT_SOURCE=.../font_data.cpp
#       -DMECANO_COURSE_WORDS_SOURCE=.../course_words.cpp -DMECANO_PAINT_ICON=.../paint-icon]
#       [-DMECANO_WEB_OUTPUT=...]

set(MECANO_FONT_SOURCE "" CACHE FILEPATH
    "font_data.cpp written by a native build's embed-font; empty: built in host-tools/")
set(MECANO_COURSE_WORDS_SOURCE "" CACHE FILEPATH
    "course_words.cpp written by a native build's build-word-list; empty: built in host-tools/")
set(MECANO_PAINT_ICON "" CACHE FILEPATH
    "A native build's paint-icon; empty: built in host-tools/")
set(MECANO_WEB_OUTPUT ${CMAKE_BINARY_DIR}/web CACHE PATH "Where the page's files are put")
# The game's code and the icons, before the page is put together under the files' digests.
set(MECANO_WEB_PARTS ${CMAKE_BINARY_DIR}/parts)
set(MECANO_SHIPPED_RECORDS ${CMAKE_SOURCE_DIR}/data/res.dat CACHE FILEPATH
    "The high-score table the page starts with")
if(NOT MECANO_FONT_SOURCE AND NOT MECANO_COURSE_WORDS_SOURCE AND NOT MECANO_PAINT_ICON)
    # The host tools' folder is configured now, with the machine's own compiler (emcmake names
    # Emscripten's in CC and CXX), so that a missing package shows at once; it is built before
    # the game's libraries at every build, which finds it up to date but after a change.
    set(host ${CMAKE_BINARY_DIR}/host-tools)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX
                ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${host} -DMECANO_HOST_TOOLS=ON
                -DCMAKE_BUILD_TYPE=Release
        RESULT_VARIABLE configured)
    if(NOT configured EQUAL 0)
        message(FATAL_ERROR "The host tools could not be configured in ${host}")
    endif()
    set(MECANO_FONT_SOURCE ${host}/generated/font_data.cpp)
    set(MECANO_COURSE_WORDS_SOURCE ${host}/generated/course_words.cpp)
    set(MECANO_PAINT_ICON ${host}/paint-icon)
    add_custom_target(host-tools
        COMMAND ${CMAKE_COMMAND} --build ${host} --target font-data course-words paint-icon
        BYPRODUCTS ${MECANO_FONT_SOURCE} ${MECANO_COURSE_WORDS_SOURCE} ${MECANO_PAINT_ICON}
        COMMENT "Building the font's and the course's words' sources and the icon painter in ${host}"
        VERBATIM)
elseif(NOT EXISTS "${MECANO_FONT_SOURCE}")
    message(FATAL_ERROR "MECANO_FONT_SOURCE must name the native build's generated font_data.cpp")
elseif(NOT EXISTS "${MECANO_COURSE_WORDS_SOURCE}")
    message(FATAL_ERROR
        "MECANO_COURSE_WORDS_SOURCE must name the native build's generated course_words.cpp")
elseif(NOT EXISTS "${MECANO_PAINT_ICON}")
    message(FATAL_ERROR "MECANO_PAINT_ICON must name the native build's paint-icon")
endif()

# The game ends and stops through exceptions, which must unwind through Asyncify's rests.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(FONT_SOURCE ${MECANO_FONT_SOURCE})
set(COURSE_WORDS_SOURCE ${MECANO_COURSE_WORDS_SOURCE})
include(cmake/libraries.cmake)
if(TARGET host-tools)
    add_dependencies(mecano_platform host-tools)
    add_dependencies(mecano_course host-tools)
endif()

# The page's JavaScript, one library for each of its parts (game.js says how they are
# written), and the numbers it shares with the game's code, written from page_kinds.h.
set(WEB_KINDS_HEADER ${CMAKE_SOURCE_DIR}/src/backends/page/page_kinds.h)
set(WEB_KINDS_LIBRARY ${CMAKE_BINARY_DIR}/generated/page_kinds.js)
add_custom_command(
    OUTPUT ${WEB_KINDS_LIBRARY}
    COMMAND ${CMAKE_COMMAND} -DHEADER=${WEB_KINDS_HEADER} -DOUTPUT=${WEB_KINDS_LIBRARY}
            -P ${CMAKE_SOURCE_DIR}/cmake/page_kinds.cmake
    DEPENDS ${WEB_KINDS_HEADER} ${CMAKE_SOURCE_DIR}/cmake/page_kinds.cmake
    COMMENT "Writing the page's kinds from page_kinds.h"
    VERBATIM)
add_custom_target(page-kinds DEPENDS ${WEB_KINDS_LIBRARY})
set(WEB_LIBRARIES ${WEB_KINDS_LIBRARY})
foreach(part IN ITEMS deadline rest queue taps keyboard text composition focus picture
                      area_filter layout audio history storage storage_lock choice voice
                      system_layout course game)
    set(library ${CMAKE_SOURCE_DIR}/src/backends/page/js/${part}.js)
    list(APPEND WEB_LIBRARIES ${library})
    # The link's removal of unused code (Emscripten 3.1.6's) takes a destructuring declaration
    # for an unused one and drops it, silently: a library that destructures stops the build.
    # A changed library configures the build again, so that it is checked again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${library})
    file(STRINGS ${library} destructured REGEX "(const|let|var)[ \t]+[[{]")
    if(destructured)
        message(FATAL_ERROR "${library} destructures, which the link would drop: ${destructured}")
    endif()
endforeach()
# Each library in one piece: CMake would drop a second "--js-library" as a repeat.
set(WEB_LIBRARY_OPTIONS)
foreach(library IN LISTS WEB_LIBRARIES)
    list(APPEND WEB_LIBRARY_OPTIONS "SHELL:--js-library ${library}")
endforeach()

add_executable(mecanografia apps/web_main.cpp)
add_dependencies(mecanografia page-kinds)
target_link_libraries(mecanografia PRIVATE mecano_touch mecano_progress mecano_course mecano_voice
    mecano_page)
target_link_options(mecanografia PRIVATE
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['mecano_page_rest','mecano_storage_load','mecano_storage_save','mecano_storage_lock']"
    -sASYNCIFY_STACK_SIZE=65536
    "-sASYNCIFY_REMOVE=@${CMAKE_SOURCE_DIR}/src/backends/page/never_rest.json"
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH
    -sEXIT_RUNTIME=0
    ${WEB_LIBRARY_OPTIONS}
    --embed-file ${MECANO_SHIPPED_RECORDS}@/shipped/res.dat)
set_target_properties(mecanografia PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${MECANO_WEB_PARTS}
    LINK_DEPENDS "${WEB_LIBRARIES};${MECANO_SHIPPED_RECORDS};${CMAKE_SOURCE_DIR}/src/backends/page/never_rest.json")

# The page's icons: the favicon, the apple-touch-icon and the manifest's, the last one maskable.
set(page_icons)
foreach(icon IN ITEMS "32" "180" "192" "512" "512 maskable")
    separate_arguments(icon)
    list(GET icon 0 size)
    set(name icon-${size}.png)
    set(fit "")
    if("maskable" IN_LIST icon)
        set(name icon-maskable-${size}.png)
        set(fit maskable)
    endif()
    add_custom_command(
        OUTPUT ${MECANO_WEB_PARTS}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MECANO_WEB_PARTS}
        COMMAND ${MECANO_PAINT_ICON} ${size} ${MECANO_WEB_PARTS}/${name} ${fit}
        DEPENDS ${MECANO_PAINT_ICON}
        VERBATIM)
    list(APPEND page_icons ${MECANO_WEB_PARTS}/${name})
endforeach()

# The page's files, the game's and the icons under their digests' names, and the service
# worker that keeps this build's files; run at every build, since a change to the game or to a
# page file makes a new version.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS web/*)
add_custom_target(web-page ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DPARTS=${MECANO_WEB_PARTS}
            -DOUTPUT=${MECANO_WEB_OUTPUT} -DCATALOGUE=${CMAKE_SOURCE_DIR}/po/es.po
            -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
    DEPENDS ${WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/po/es.po ${page_icons} mecanografia
    COMMENT "Putting the page together in ${MECANO_WEB_OUTPUT}"
    VERBATIM)

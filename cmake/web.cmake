# The browser build: the same game compiled with Emscripten, wired to the page's backend in
# src/platform/web, and the page's own files from web/. Configure a folder of its own with
# emcmake; the font comes from the native build's embed-font, since the build machine's console
# fonts are read by a native tool.
#
#   emcmake cmake -S . -B build/wasm -DMECANO_FONT_SOURCE=.../font_data.cpp -DMECANO_WEB_OUTPUT=...

set(MECANO_FONT_SOURCE "" CACHE FILEPATH "font_data.cpp written by the native build's embed-font")
set(MECANO_WEB_OUTPUT ${CMAKE_BINARY_DIR}/web CACHE PATH "Where the page's files are put")
set(MECANO_SHIPPED_RECORDS ${CMAKE_SOURCE_DIR}/data/res.dat CACHE FILEPATH
    "The high-score table the page starts with")
if(NOT EXISTS "${MECANO_FONT_SOURCE}")
    message(FATAL_ERROR "MECANO_FONT_SOURCE must name the native build's generated font_data.cpp")
endif()

# The game ends and stops through exceptions, which must unwind through Asyncify's rests.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(FONT_SOURCE ${MECANO_FONT_SOURCE})
include(cmake/libraries.cmake)

# The page's own side of the browser backend.
file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS src/platform/web/page_*.cpp)
add_library(mecano_page STATIC ${PAGE_SOURCES})
target_link_libraries(mecano_page PUBLIC mecano_web_core)

set(WEB_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/web/page_library.js)
set(WEB_VOICE_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/web/page_voice.js)
add_executable(mecanografia apps/web_main.cpp)
target_link_libraries(mecanografia PRIVATE mecano_game mecano_voice mecano_page)
target_link_options(mecanografia PRIVATE
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['mecano_page_rest','mecano_storage_load','mecano_storage_save']"
    -sASYNCIFY_STACK_SIZE=65536
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH
    -sEXIT_RUNTIME=0
    -lidbfs.js
    # Each library in one piece: CMake would drop a second "--js-library" as a repeat.
    "SHELL:--js-library ${WEB_LIBRARY}"
    "SHELL:--js-library ${WEB_VOICE_LIBRARY}"
    --embed-file ${MECANO_SHIPPED_RECORDS}@/shipped/res.dat)
set_target_properties(mecanografia PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${MECANO_WEB_OUTPUT}
    LINK_DEPENDS "${WEB_LIBRARY};${WEB_VOICE_LIBRARY};${MECANO_SHIPPED_RECORDS}")

# The page's files beside the game's, and the service worker that keeps this build's files; run
# at every build, since a change to the game or to a page file makes a new version.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS web/*)
add_custom_target(web-page ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DOUTPUT=${MECANO_WEB_OUTPUT}
            -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
    DEPENDS ${WEB_PAGE_FILES} mecanografia
    COMMENT "Putting the page together in ${MECANO_WEB_OUTPUT}"
    VERBATIM)

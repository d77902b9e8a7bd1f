# The tools that run on the build machine and make what the window's and the page's builds
# embed: the fonts' source, the course's words and the icon painter. Included by the top CMakeLists.txt, before the
# libraries (cmake/libraries.cmake) that the painter links.

# The console fonts are read at build time and embedded, so the game needs no font file to run.
set(FONT_DIR /usr/share/consolefonts CACHE PATH "Folder holding the Lat15-VGA console fonts")
add_executable(embed-font tools/embed_font.cpp src/platform/cp437.cpp)
target_include_directories(embed-font PRIVATE src)
target_link_libraries(embed-font PRIVATE ZLIB::ZLIB)
set(FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_data.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
    OUTPUT ${FONT_SOURCE}
    COMMAND embed-font ${FONT_DIR}/Lat15-VGA8.psf.gz ${FONT_DIR}/Lat15-VGA16.psf.gz ${FONT_SOURCE}
    DEPENDS embed-font ${FONT_DIR}/Lat15-VGA8.psf.gz ${FONT_DIR}/Lat15-VGA16.psf.gz
    COMMENT "Embedding the VGA console fonts")
# The browser build compiles the same generated source.
add_custom_target(font-data DEPENDS ${FONT_SOURCE})

include(cmake/course_words.cmake)

# The icons' painter: a key of the keyboard picture, drawn by the game's own screen code.
add_executable(paint-icon tools/paint_icon.cpp)
target_link_libraries(paint-icon PRIVATE mecano_keyboard mecano_png)

# Every library of the program, one for each folder of src/, bottom up: a library links only the
# ones below it, as its folder includes only theirs (the allowed arrows are the table in
# tests/architecture/allowed_arrows.txt, which a test holds the includes to). The native build
# and the browser build share the game's libraries and the portable backends; the rest belong
# to one of them. FONT_SOURCE names the embedded fonts' generated source, COURSE_WORDS_SOURCE
# the course's words'.

# A library of all the sources of one folder of src/, linking the libraries named after it.
function(mecano_folder_library name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    add_library(${name} STATIC ${sources} ${MECANO_EXTRA_SOURCES_${name}})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# What the game sees of the machine.
set(MECANO_EXTRA_SOURCES_mecano_platform ${FONT_SOURCE})
mecano_folder_library(mecano_platform platform)

# The game: its base, the screens on it, and the flow on top.
mecano_folder_library(mecano_base base mecano_platform)
mecano_folder_library(mecano_keyboard keyboard mecano_base)
mecano_folder_library(mecano_results results mecano_base)
mecano_folder_library(mecano_exercise exercise mecano_keyboard)
mecano_folder_library(mecano_flow flow mecano_exercise mecano_results)

# The additions beside the game, which see it through the observer's hook.
mecano_folder_library(mecano_touch touch mecano_flow)
mecano_folder_library(mecano_progress progress mecano_exercise mecano_results)
mecano_folder_library(mecano_voice voice mecano_exercise)
set(MECANO_EXTRA_SOURCES_mecano_course ${COURSE_WORDS_SOURCE})
mecano_folder_library(mecano_course course mecano_progress)

# The backends: what they share, and the browser backend's portable part, which the native
# tests cover too.
mecano_folder_library(mecano_backends_common backends/common mecano_platform)
mecano_folder_library(mecano_web backends/web mecano_platform)

if(EMSCRIPTEN)
    # The page's own side of the browser backend.
    mecano_folder_library(mecano_page backends/page mecano_backends_common mecano_web)
    return()
endif()

# The PNG writer, for the window's and the headless machine's pictures and the icon tool. It
# loads libpng when it first writes, so only the declarations are taken here; the tests' PNG
# reader links it.
mecano_folder_library(mecano_png backends/png mecano_backends_common ${CMAKE_DL_LIBS})
target_include_directories(mecano_png PRIVATE ${PNG_INCLUDE_DIRS})
target_compile_definitions(mecano_png PRIVATE ${PNG_DEFINITIONS})
# The page's tools for the build machine (MECANO_HOST_TOOLS) take no more than these.
if(MECANO_HOST_TOOLS)
    return()
endif()

# The files on disk, for the window and the headless machine.
mecano_folder_library(mecano_posix backends/posix mecano_platform)

# The scripted machine.
mecano_folder_library(mecano_headless backends/headless mecano_backends_common mecano_posix
    mecano_png)

# The window, with the compose sequences that it hands the input method when the player has set
# none.
set(MECANO_EXTRA_SOURCES_mecano_sdl ${COMPOSE_SOURCE})
mecano_folder_library(mecano_sdl backends/sdl mecano_backends_common mecano_posix mecano_png
    PkgConfig::SDL2 PkgConfig::XLIB PkgConfig::PULSE Threads::Threads)

# The desktop's speech service, for the voice. Its library is loaded when the voice first
# speaks, so only its declarations are taken here.
mecano_folder_library(mecano_speechd backends/speechd mecano_backends_common mecano_posix
    Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(mecano_speechd PRIVATE ${SPEECHD_INCLUDE_DIRS})

# The libraries that the native build and the browser build share, one for each folder, bottom
# up: a library links only the ones below it, as its folder includes only theirs. FONT_SOURCE
# names the embedded fonts' generated source.

# What the game sees of the machine.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
add_library(mecano_platform STATIC ${PLATFORM_SOURCES} ${FONT_SOURCE})
target_include_directories(mecano_platform PUBLIC src)

# What the backends share.
file(GLOB BACKEND_SHARED_SOURCES CONFIGURE_DEPENDS src/platform/shared/*.cpp)
list(REMOVE_ITEM BACKEND_SHARED_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/shared/png_writer.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/shared/png_library.cpp)
add_library(mecano_backend_shared STATIC ${BACKEND_SHARED_SOURCES})
target_link_libraries(mecano_backend_shared PUBLIC mecano_platform)

# The game: its base, the screens on it, and the flow on top.
file(GLOB GAME_BASE_SOURCES CONFIGURE_DEPENDS src/base/*.cpp)
add_library(mecano_game_base STATIC ${GAME_BASE_SOURCES})
target_link_libraries(mecano_game_base PUBLIC mecano_platform)

file(GLOB SCREEN_SOURCES CONFIGURE_DEPENDS
    src/exercise/*.cpp src/keyboard/*.cpp src/results/*.cpp)
add_library(mecano_screens STATIC ${SCREEN_SOURCES})
target_link_libraries(mecano_screens PUBLIC mecano_game_base)

file(GLOB FLOW_SOURCES CONFIGURE_DEPENDS src/flow/*.cpp)
add_library(mecano_game STATIC ${FLOW_SOURCES})
target_link_libraries(mecano_game PUBLIC mecano_screens)

# The touch controls beside the game: what a tap on the picture stands for.
file(GLOB TOUCH_SOURCES CONFIGURE_DEPENDS src/touch/*.cpp)
add_library(mecano_touch STATIC ${TOUCH_SOURCES})
target_link_libraries(mecano_touch PUBLIC mecano_game)

# The browser backend's portable part; the page's own sources (page_*) need Emscripten.
file(GLOB WEB_CORE_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
list(FILTER WEB_CORE_SOURCES EXCLUDE REGEX "/page_[^/]*\\.cpp$")
add_library(mecano_web_core STATIC ${WEB_CORE_SOURCES})
target_link_libraries(mecano_web_core PUBLIC mecano_backend_shared)

# The history and the screen of the learner's progress, beside the game: it sees the game through
# its observer's hook and uses the game's own screens; nothing of the game links it.
file(GLOB PROGRESS_SOURCES CONFIGURE_DEPENDS src/progress/*.cpp)
add_library(mecano_progress STATIC ${PROGRESS_SOURCES})
target_link_libraries(mecano_progress PUBLIC mecano_screens)

# The voice beside the game: it reads the screen and the game's record through the observer hook.
file(GLOB VOICE_SOURCES CONFIGURE_DEPENDS src/voice/*.cpp)
add_library(mecano_voice STATIC ${VOICE_SOURCES})
target_link_libraries(mecano_voice PUBLIC mecano_game_base)

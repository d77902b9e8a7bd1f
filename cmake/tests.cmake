# The one library of test helpers, the checks that the fuzz targets make, the tests in their
# tiers and the benchmarks. Included by the top CMakeLists.txt after the game's targets.

if(NOT BUILD_TESTING AND NOT MECANO_FUZZ)
    return()
endif()

# The helpers that tests, benchmarks and fuzz targets share. Those that report through GoogleTest
# (the replay fixture, and the desktop sessions of the window, sound and install tiers) are built
# only with the tests.
file(GLOB TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
set(TEST_SUPPORT_GTEST_SOURCES)
foreach(helper replay_support desktop_session sound_server speech_server window_image)
    list(APPEND TEST_SUPPORT_GTEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/${helper}.cpp)
endforeach()
if(NOT BUILD_TESTING)
    list(REMOVE_ITEM TEST_SUPPORT_SOURCES ${TEST_SUPPORT_GTEST_SOURCES})
endif()
add_library(mecano_test_support STATIC ${TEST_SUPPORT_SOURCES})
target_include_directories(mecano_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(mecano_test_support PUBLIC mecano_flow mecano_progress mecano_course mecano_voice
    mecano_headless PNG::PNG)
target_compile_definitions(mecano_test_support PRIVATE
    REPLAY_BINARY="$<TARGET_FILE:mecanografia-replay>"
    GAME_BINARY="$<TARGET_FILE:mecanografia>"
    SOURCE_DIR="${CMAKE_SOURCE_DIR}")

add_library(mecano_fuzz_checks STATIC fuzz/res_dat_check.cpp fuzz/replay_script_check.cpp)
target_include_directories(mecano_fuzz_checks PUBLIC fuzz)
target_link_libraries(mecano_fuzz_checks PUBLIC mecano_test_support)
if(MECANO_FUZZ)
    foreach(target res_dat replay_script)
        string(REPLACE "_" "-" name ${target})
        add_executable(fuzz-${name} fuzz/${target}_fuzz.cpp)
        target_link_libraries(fuzz-${name} PRIVATE mecano_fuzz_checks)
        target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    endforeach()
endif()

if(NOT BUILD_TESTING)
    return()
endif()

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
target_link_libraries(mecano_test_support PUBLIC GTest::gtest)

# The desktop sessions of the tests read the window's pixels back from the X server, and the key
# benchmark and the typist press their keys through the X server's test extension.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xtst)
target_link_libraries(mecano_test_support PUBLIC PkgConfig::X11)

# The tiers, each a folder of tests/ built into an executable of its own and run under a CTest
# label of its name, so that `ctest -L unit` runs the quick tests alone:
#   unit     one part of the game or of a backend, in this process; tests/unit/ mirrors src/;
#   e2e      whole games through the headless machine, in this process or through
#            mecanografia-replay, and the files they leave;
#   window   the real game in a window on an X server of its own;
#   sound    the real game playing to a PulseAudio server of its own;
#   install  the installed files, and the installed game started as the desktop entry does;
#   package  the Debian package, built and checked;
#   browser  the page in Chromium (registered below; its suite is JavaScript).
set(MECANO_TEST_TIERS unit e2e window sound install package)

# A test's source outside the tiers' folders and tests/support/ would be built into none.
file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/*.cpp)
list(JOIN MECANO_TEST_TIERS ", " tiers)
foreach(source IN LISTS TEST_SOURCES)
    string(FIND ${source} "/" slash)
    string(SUBSTRING ${source} 0 ${slash} folder)
    if(NOT folder IN_LIST MECANO_TEST_TIERS AND NOT folder STREQUAL "support")
        message(FATAL_ERROR "tests/${source} is in no tier's folder: put a test in tests/ under "
            "one of ${tiers}, a helper in tests/support/")
    endif()
endforeach()

include(GoogleTest)
foreach(tier IN LISTS MECANO_TEST_TIERS)
    set(target mecanografia-${tier}-tests)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/${tier}/*.cpp)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE mecano_test_support mecano_sdl mecano_speechd
        mecano_web mecano_touch mecano_course mecano_fuzz_checks GTest::gtest_main GTest::gmock)
    target_compile_definitions(${target} PRIVATE
        REPLAY_BINARY="$<TARGET_FILE:mecanografia-replay>"
        GAME_BINARY="$<TARGET_FILE:mecanografia>"
        SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        BINARY_DIR="${CMAKE_BINARY_DIR}"
        MECANO_CMAKE="${CMAKE_COMMAND}"
        MECANO_CPACK="${CMAKE_CPACK_COMMAND}"
        MECANO_VERSION="${PROJECT_VERSION}"
        MECANO_APP_ID="${MECANO_APP_ID}"
        MECANO_FORTIFIED=$<AND:$<BOOL:${MECANO_HARDENING}>,$<NOT:$<CONFIG:Debug>>>)
    # The tests run the replay tool and the game, the install tests install the build's files,
    # the icons among them, and the translation tests read the catalogues.
    add_dependencies(${target} mecanografia-replay mecanografia icons catalogues)
    # A test that hangs fails within ten minutes instead of holding up the run.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 LABELS ${tier})
endforeach()
# The course's words are checked against the blocklist they were made with, and the tool that
# makes them is run on small sources of the tests' own.
target_compile_definitions(mecanografia-unit-tests PRIVATE
    COURSE_BLOCKLIST="${COURSE_BLOCKLIST}"
    BUILD_WORD_LIST="$<TARGET_FILE:build-word-list>")
add_dependencies(mecanografia-unit-tests build-word-list)
include(cmake/compile_checks.cmake)

# The page in a headless Chromium, once `make web` has built it into MECANO_WEB_DIR; skipped
# until then.
set(MECANO_WEB_DIR ${CMAKE_BINARY_DIR}/web CACHE PATH "Where `make web` puts the page")
add_test(NAME Browser.Page
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-browser ${CMAKE_BINARY_DIR} ${MECANO_WEB_DIR})
set_tests_properties(Browser.Page PROPERTIES LABELS browser SKIP_RETURN_CODE 77 TIMEOUT 1200)

file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
add_executable(mecanografia-bench ${BENCH_SOURCES})
target_link_libraries(mecanografia-bench PRIVATE mecano_test_support mecano_sdl mecano_speechd
    benchmark::benchmark_main)
target_link_libraries(mecanografia-bench PRIVATE PkgConfig::X11)
# The bare SDL2 program that the whole-process figures are measured against.
add_executable(mecanografia-sdl-floor bench/floor/sdl_floor.cpp)
target_link_libraries(mecanografia-sdl-floor PRIVATE PkgConfig::SDL2)
# The typist that presses the keys of the whole-process figures through the test extension.
add_executable(mecanografia-typist bench/typist/typist.cpp)
target_link_libraries(mecanografia-typist PRIVATE PkgConfig::X11)

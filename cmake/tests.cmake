# The one library of test helpers, the checks that the fuzz targets make, the tests in their
# tiers and the benchmarks. Included by the top CMakeLists.txt after the game's targets.

if(NOT BUILD_TESTING AND NOT MECANO_FUZZ)
    return()
endif()

# The helpers that tests, benchmarks and fuzz targets share. Those that report through GoogleTest
# (the replay fixture and the PNG reader) are built only with the tests.
file(GLOB TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
set(TEST_SUPPORT_GTEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/replay_support.cpp)
if(NOT BUILD_TESTING)
    list(REMOVE_ITEM TEST_SUPPORT_SOURCES ${TEST_SUPPORT_GTEST_SOURCES})
endif()
add_library(mecano_test_support STATIC ${TEST_SUPPORT_SOURCES})
target_include_directories(mecano_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(mecano_test_support PUBLIC mecano_flow mecano_progress mecano_voice
    mecano_headless PNG::PNG)
target_compile_definitions(mecano_test_support PRIVATE
    REPLAY_BINARY="$<TARGET_FILE:mecanografia-replay>"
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

# The window tests read the window's pixels back from the X server, and the key benchmark and
# the typist press their keys through the X server's test extension.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xtst)

file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/support/")
add_executable(mecanografia-tests ${TEST_SOURCES})
target_link_libraries(mecanografia-tests PRIVATE mecano_test_support mecano_sdl mecano_speechd
    mecano_web mecano_touch mecano_fuzz_checks PkgConfig::X11
    GTest::gtest_main GTest::gmock)
target_compile_definitions(mecanografia-tests PRIVATE
    REPLAY_BINARY="$<TARGET_FILE:mecanografia-replay>"
    GAME_BINARY="$<TARGET_FILE:mecanografia>"
    SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BINARY_DIR="${CMAKE_BINARY_DIR}"
    MECANO_CMAKE="${CMAKE_COMMAND}"
    MECANO_CPACK="${CMAKE_CPACK_COMMAND}"
    MECANO_VERSION="${PROJECT_VERSION}"
    MECANO_APP_ID="${MECANO_APP_ID}"
    MECANO_FORTIFIED=$<AND:$<BOOL:${MECANO_HARDENING}>,$<NOT:$<CONFIG:Debug>>>)
# The install test installs the build's files, the icons among them; the translation tests
# read the catalogues.
add_dependencies(mecanografia-tests mecanografia-replay mecanografia icons catalogues)

# The tiers, each a CTest label, so that `ctest -L unit` runs the quick tests alone:
#   unit     one part of the game or of a backend, in this process;
#   e2e      whole games through the headless machine, in this process or through
#            mecanografia-replay, and the files they leave;
#   window   the real game in a window on an X server of its own;
#   sound    the real game playing to a PulseAudio server of its own;
#   install  the installed files, and the installed game started as the desktop entry does;
#   package  the Debian package, built and checked;
#   browser  the page in Chromium (registered below).
# A tier is given by the files its suites are in; every suite outside them is a unit test.
set(MECANO_TEST_TIERS e2e window sound install package)
set(MECANO_TIER_e2e tests/e2e/*.cpp tests/reliability/*.cpp tests/soak/*.cpp
    tests/platform/replay_tool_test.cpp tests/voice/*.cpp)
set(MECANO_TIER_window tests/desktop/window_test.cpp tests/desktop/window_manager_test.cpp
    tests/desktop/voice_window_test.cpp)
set(MECANO_TIER_sound tests/desktop/sound_test.cpp)
set(MECANO_TIER_install tests/desktop/install_test.cpp)
set(MECANO_TIER_package tests/desktop/install_test.cpp)
# The package's suites, which share their file with the install tier's.
set(MECANO_PACKAGE_SUITES DebianPackageTest)

# The GoogleTest filter of the suites defined in the files: a parameterised suite's tests are
# named Prefix/Suite.Test/N.
function(mecano_suite_filter tier out)
    set(suites)
    foreach(pattern IN LISTS MECANO_TIER_${tier})
        file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
        foreach(file IN LISTS files)
            file(STRINGS ${file} lines REGEX "^TEST(_F|_P)?\\(")
            foreach(line IN LISTS lines)
                string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
                list(APPEND suites ${suite})
            endforeach()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    if(tier STREQUAL "package")
        set(suites ${MECANO_PACKAGE_SUITES})
    elseif(tier STREQUAL "install")
        list(REMOVE_ITEM suites ${MECANO_PACKAGE_SUITES})
    endif()
    set(filter)
    foreach(suite IN LISTS suites)
        list(APPEND filter "${suite}.*" "*/${suite}.*")
    endforeach()
    list(JOIN filter ":" joined)
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

include(GoogleTest)
set(unit_exclusions)
foreach(tier IN LISTS MECANO_TEST_TIERS)
    mecano_suite_filter(${tier} filter)
    list(APPEND unit_exclusions "${filter}")
    # A test that hangs fails within ten minutes instead of holding up the run.
    gtest_discover_tests(mecanografia-tests TEST_FILTER "${filter}" DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 600 LABELS ${tier})
endforeach()
list(JOIN unit_exclusions ":" unit_exclusions)
gtest_discover_tests(mecanografia-tests TEST_FILTER "-${unit_exclusions}" DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 LABELS unit)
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

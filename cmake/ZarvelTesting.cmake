# Sanitizer options of every test, so that plain `ctest` checks exactly what
# ./test.sh checks: leaks included, with the third-party suppressions. They are
# prepended to whatever the caller's environment holds, so an option given on the
# command line (ASAN_OPTIONS=... ctest) still wins.
set(ZARVEL_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
set(ZARVEL_SANITIZER_ENV
    "ASAN_OPTIONS=string_prepend:detect_leaks=1:abort_on_error=1:"
    "LSAN_OPTIONS=string_prepend:suppressions=${ZARVEL_LSAN_SUPPRESSIONS}:print_suppressions=0:"
    "UBSAN_OPTIONS=string_prepend:print_stacktrace=1:halt_on_error=1:")

# Gives one test the sanitizer options (for tests added with add_test directly).
function(zarvel_test_sanitizer_env test)
    if(ZARVEL_SANITIZE)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${ZARVEL_SANITIZER_ENV})
    endif()
endfunction()

# zarvel_add_test(NAME SOURCES a.cpp ... [LIBS ...] [ENV K=V ...] [WRAPPER cmd ...] [TIMEOUT s])
# One CTest entry per test program. Widget tests run on the offscreen platform.
# LIBS names what the program links besides GoogleTest: the layer under test
# (zarvel_toolkit, zarvel_app_core) and usually one main() from tests/support
# (zarvel_test_main, zarvel_app_test_main), which brings the shared test support.
# WRAPPER runs the program through a script (for example a private D-Bus session
# with a keyring daemon).
function(zarvel_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;WRAPPER" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS} zarvel_warnings)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    add_test(NAME ${name} COMMAND ${T_WRAPPER} $<TARGET_FILE:${name}>)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZARVEL_ANIMATIONS=0;${T_ENV}")
    zarvel_test_sanitizer_env(${name})
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt: a new
# test or benchmark folder is built without a line elsewhere.
function(zarvel_add_subdirectories)
    file(GLOB _dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(_dir IN LISTS _dirs)
        if(IS_DIRECTORY ${_dir} AND EXISTS ${_dir}/CMakeLists.txt)
            add_subdirectory(${_dir})
        endif()
    endforeach()
endfunction()

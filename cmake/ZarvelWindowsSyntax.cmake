# A syntax-only compile (-fsyntax-only) of every source of the Windows build
# with MinGW-w64, on Linux, where Qt for Windows is not at hand: the engine,
# the module, the toolkit and the host, against this machine's Qt, QtKeychain
# and nlohmann headers. Qt's headers take their Windows paths (Q_OS_WIN) from the
# compiler, so a type that does not fit across the Windows boundary (a wide path
# handed to a function that takes a narrow one) fails here.
#
# Enabled with -DZARVEL_WINDOWS_SYNTAX=ON (./test.sh does): every source becomes
# a step of the build, redone only when it or a header it includes changes.
#
# The sources are those of the Linux targets, with the few that the Windows build
# has in their place swapped in, and the Win32 host's own list.

# Linux-only source, then the Windows source that takes its place.
set(ZARVEL_WINDOWS_SWAPPED_SOURCES
    src/engine/engine_view_linux.cpp src/engine/engine_view_windows.cpp
    src/toolkit/platform/keychain_secure_store.cpp src/toolkit/platform/credential_manager.cpp)

function(_zarvel_windows_sources target out)
    get_target_property(_sources ${target} SOURCES)
    get_target_property(_dir ${target} SOURCE_DIR)
    set(_result)
    foreach(_source IN LISTS _sources)
        if(NOT _source MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${_dir})
        file(RELATIVE_PATH _relative ${CMAKE_SOURCE_DIR} ${_path})
        list(FIND ZARVEL_WINDOWS_SWAPPED_SOURCES ${_relative} _at)
        if(_at GREATER_EQUAL 0)
            math(EXPR _odd "${_at} % 2")
            if(_odd)
                # The Windows source itself, listed but not built here: its swap takes it in.
                continue()
            endif()
            math(EXPR _at "${_at} + 1")
            list(GET ZARVEL_WINDOWS_SWAPPED_SOURCES ${_at} _relative)
            set(_path ${CMAKE_SOURCE_DIR}/${_relative})
        endif()
        list(APPEND _result ${_path})
    endforeach()
    set(${out} ${_result} PARENT_SCOPE)
endfunction()

# One syntax step per source; `target` lends its include folders and definitions.
function(_zarvel_windows_syntax_steps target defines sources stamps_out)
    set(_stamps)
    set(_all_includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    # The C library's own folder must stay out of the cross compiler's sight.
    set(_all_includes "$<FILTER:${_all_includes},EXCLUDE,^/usr/include/?$|/mkspecs/>")
    # The libraries' headers are system headers: their warnings are not ours.
    set(_own "^(${CMAKE_SOURCE_DIR}|${CMAKE_BINARY_DIR})/")
    set(_includes "$<FILTER:${_all_includes},INCLUDE,${_own}>")
    set(_system "$<FILTER:${_all_includes},EXCLUDE,${_own}>")
    set(_definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    get_property(_checked GLOBAL PROPERTY ZARVEL_WINDOWS_SYNTAX_CHECKED)
    foreach(_source IN LISTS sources)
        # A source shared by two programs (the Credential Manager code) is checked once.
        if(_source IN_LIST _checked)
            continue()
        endif()
        set_property(GLOBAL APPEND PROPERTY ZARVEL_WINDOWS_SYNTAX_CHECKED ${_source})
        file(RELATIVE_PATH _relative ${CMAKE_SOURCE_DIR} ${_source})
        set(_stamp ${CMAKE_BINARY_DIR}/windows-syntax/${_relative}.ok)
        add_custom_command(OUTPUT ${_stamp}
            COMMAND ${ZARVEL_MINGW_CXX} -std=c++20 -fsyntax-only -Wall -Wextra
                    -Wno-unused-parameter -Werror=narrowing
                    -DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 ${defines}
                    "$<$<BOOL:${_definitions}>:-D$<JOIN:${_definitions},;-D>>"
                    "$<$<BOOL:${_includes}>:-I$<JOIN:${_includes},;-I>>"
                    "$<$<BOOL:${_system}>:-isystem;$<JOIN:${_system},;-isystem;>>"
                    -isystem ${ZARVEL_WINDOWS_SYNTAX_LINKS}
                    -MD -MF ${_stamp}.d -MT ${_stamp}
                    ${_source}
            COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
            DEPENDS ${_source}
            DEPFILE ${_stamp}.d
            COMMENT "Windows syntax: ${_relative}"
            COMMAND_EXPAND_LISTS
            VERBATIM)
        list(APPEND _stamps ${_stamp})
    endforeach()
    set(${stamps_out} ${_stamps} PARENT_SCOPE)
endfunction()

function(zarvel_windows_syntax_check)
    # The posix thread model: simdjson's reader uses std::mutex, which the win32
    # model's library lacks.
    find_program(ZARVEL_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
    if(NOT ZARVEL_MINGW_CXX)
        message(FATAL_ERROR "ZARVEL_WINDOWS_SYNTAX needs MinGW-w64 "
                            "(Debian package g++-mingw-w64-x86-64)")
    endif()
    # nlohmann, QtKeychain and simdjson live in /usr/include beside the C library:
    # they are reached through links in a folder of their own.
    set(ZARVEL_WINDOWS_SYNTAX_LINKS ${CMAKE_BINARY_DIR}/windows-syntax/include)
    file(MAKE_DIRECTORY ${ZARVEL_WINDOWS_SYNTAX_LINKS})
    foreach(_header nlohmann/json.hpp qt6keychain/keychain.h)
        get_filename_component(_name ${_header} DIRECTORY)
        find_path(_found_${_name} ${_header} REQUIRED)
        file(CREATE_LINK ${_found_${_name}}/${_name} ${ZARVEL_WINDOWS_SYNTAX_LINKS}/${_name}
             SYMBOLIC)
    endforeach()
    find_path(_found_simdjson simdjson.h REQUIRED)
    file(CREATE_LINK ${_found_simdjson}/simdjson.h ${ZARVEL_WINDOWS_SYNTAX_LINKS}/simdjson.h
         SYMBOLIC)

    set(_all)
    _zarvel_windows_sources(zarvel_engine _engine)
    _zarvel_windows_syntax_steps(zarvel_engine "" "${_engine}" _stamps)
    list(APPEND _all ${_stamps})
    _zarvel_windows_sources(zarvel_toolkit _toolkit)
    _zarvel_windows_syntax_steps(zarvel_toolkit "" "${_toolkit}" _stamps)
    list(APPEND _all ${_stamps})
    _zarvel_windows_sources(zarvel_app_core _app)
    _zarvel_windows_sources(zarvel_app_boundary _boundary)
    _zarvel_windows_sources(app _module)
    # The boundary sees the app core's folders and the module interface.
    _zarvel_windows_syntax_steps(zarvel_app_boundary "" "${_app};${_boundary};${_module}" _stamps)
    list(APPEND _all ${_stamps})

    # The host builds without Qt; the module's boundary lends the engine's and the
    # layers' folders.
    set(_host_dir ${CMAKE_SOURCE_DIR}/src/host/windows)
    include(${_host_dir}/sources.cmake)
    set(_host)
    foreach(_source IN LISTS ZARVEL_WINDOWS_HOST_SOURCES)
        get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${_host_dir})
        list(APPEND _host ${_path})
    endforeach()
    # The same question as the host's own CMakeLists.txt asks its compiler.
    set(_probe ${CMAKE_BINARY_DIR}/windows-syntax/dark_mode_probe.cpp)
    file(WRITE ${_probe} "#include <windows.h>\n#include <dwmapi.h>\n"
                         "int main() { return DWMWA_USE_IMMERSIVE_DARK_MODE; }\n")
    execute_process(COMMAND ${ZARVEL_MINGW_CXX} -fsyntax-only ${_probe}
                    RESULT_VARIABLE _failed OUTPUT_QUIET ERROR_QUIET)
    if(_failed)
        set(_dark_mode 0)
    else()
        set(_dark_mode 1)
    endif()
    _zarvel_windows_syntax_steps(zarvel_app_boundary
        "-DWIN32_LEAN_AND_MEAN;-DZARVEL_HAVE_DWMWA_USE_IMMERSIVE_DARK_MODE=${_dark_mode};-I${_host_dir}"
        "${_host}" _stamps)
    list(APPEND _all ${_stamps})

    add_custom_target(windows_syntax ALL DEPENDS ${_all})
endfunction()

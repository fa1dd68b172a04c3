# Build rules shared by every target: warnings, and the include root of each layer.

# Warnings, per target: link it PRIVATE (target_link_libraries(t PRIVATE zarvel_warnings)).
# ZARVEL_WERROR makes them errors.
add_library(zarvel_warnings INTERFACE)
if(MSVC)
    target_compile_options(zarvel_warnings INTERFACE /W4 $<$<BOOL:${ZARVEL_WERROR}>:/WX>)
else()
    target_compile_options(zarvel_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter
        $<$<BOOL:${ZARVEL_WERROR}>:-Werror>)
endif()

# STATIC, or SHARED in the test configuration (ZARVEL_SHARED_LIBS).
if(ZARVEL_SHARED_LIBS)
    set(ZARVEL_LIBRARY_TYPE SHARED)
else()
    set(ZARVEL_LIBRARY_TYPE STATIC)
endif()

# zarvel_include_root(TARGET FOLDER)
# Sources spell their includes from the layer's folder ("toolkit/ui/button.h",
# "app/main.h"). TARGET gets an include root that holds src/FOLDER alone (a link
# in the build tree), so a layer reaches only the folders of the targets it links.
# Where no link can be made (Windows without the right to make one), the root is
# src/ and the arrows are not checked by that build.
function(zarvel_include_root target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${folder})
    if(NOT IS_DIRECTORY ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC
             RESULT failed)
        if(failed)
            message(STATUS "No link for ${folder}'s include root (${failed}): using src/")
            set(root ${CMAKE_SOURCE_DIR}/src)
        endif()
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# zarvel_check_listed(FOLDER TARGET...)
# Sources are listed by hand, one line per class in each folder's CMakeLists.txt.
# This names any C/C++ file under src/FOLDER that none of TARGETs lists, so that a
# forgotten line is a clear message here rather than a missing symbol at link time.
function(zarvel_check_listed folder)
    set(listed)
    foreach(target IN LISTS ARGN)
        get_target_property(sources ${target} SOURCES)
        get_target_property(dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
            list(APPEND listed ${source})
        endforeach()
    endforeach()
    file(GLOB_RECURSE present ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
                              ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    list(REMOVE_ITEM present ${listed})
    if(present)
        list(TRANSFORM present REPLACE "^${CMAKE_SOURCE_DIR}/" "")
        list(JOIN present "\n  " missing)
        message(FATAL_ERROR "Not listed in any CMakeLists.txt of src/${folder} "
                            "(add one line to the folder's CMakeLists.txt):\n  ${missing}")
    endif()
endfunction()

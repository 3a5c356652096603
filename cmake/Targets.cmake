# How the folders of src/ and tests/ become targets.

if(TOLVA_SANITIZE)
    add_library(sanitizer_defaults OBJECT
        ${CMAKE_CURRENT_LIST_DIR}/KnownLeaks.cpp ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
    link_libraries(sanitizer_defaults)
endif()

# Precompiles the given system headers once, as a target that others reuse.
function(tolva_precompiled_header target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;PACKAGES")
    file(CONFIGURE OUTPUT ${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    target_link_libraries(${target} PRIVATE QCoro6::Coro ${arg_PACKAGES})
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <chrono> <functional> <map> <memory> <optional> <stop_token> <variant> <vector>
        <QCoroTask> ${arg_HEADERS})
    # The precompiled file holds its own path. ccache hashes this instead, so that checkouts share their objects.
    set(file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx)
    file(CONFIGURE OUTPUT ${file}.pch.sum CONTENT "${arg_HEADERS} ${Qt6_VERSION} ${QCoro6_VERSION}\n")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
endfunction()

tolva_precompiled_header(pch_core HEADERS <QtCore/QtCore> PACKAGES Qt6::Core)
tolva_precompiled_header(pch_gui HEADERS <QtWidgets/QtWidgets> PACKAGES Qt6::Widgets)

# Makes an include of a folder that is not `reachable` fail the build.
function(tolva_check_sources target reachable sources)
    list(JOIN reachable "," allowed)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/sources-checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/check-sources ${CMAKE_CURRENT_SOURCE_DIR} ${allowed}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/check-sources
        COMMENT "Checking the sources of ${target}" VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
endfunction()

# tolva_library(<folder> [LAYERS <folders>...] [PACKAGES <targets>...] [PRIVATE_PACKAGES <targets>...])
# The library tolva_<folder>, of every source below the current folder but main.cpp.
function(tolva_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LAYERS;PACKAGES;PRIVATE_PACKAGES")
    set(target tolva_${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    # CMake 3.25 does not run moc again for a header that the glob has newly found.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${arg_PACKAGES} PRIVATE ${arg_PRIVATE_PACKAGES})

    set(reachable ${folder})
    foreach(layer IN LISTS arg_LAYERS)
        if(NOT TOLVA_ROW_OF_${layer} LESS TOLVA_ROW_OF_${folder})
            message(FATAL_ERROR "${folder} may not link ${layer}: see cmake/Layers.cmake")
        endif()
        target_link_libraries(${target} PUBLIC tolva_${layer})
        get_target_property(below tolva_${layer} TOLVA_REACHABLE)
        list(APPEND reachable ${below})
    endforeach()
    list(REMOVE_DUPLICATES reachable)
    set_target_properties(${target} PROPERTIES TOLVA_REACHABLE "${reachable}")

    if(folder STREQUAL "core")
        target_precompile_headers(${target} REUSE_FROM pch_core)
    else()
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        target_precompile_headers(${target} REUSE_FROM pch_gui)
    endif()

    tolva_check_sources(${target} "${reachable}" "${sources}")
endfunction()

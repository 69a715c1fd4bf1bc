# Each folder of src/ is one layer: a library of its own that sees only the
# headers of the layers it names, and links with nothing else. A layer that
# includes a header of a layer above it fails to compile; one that calls into
# a layer above it fails to link its check program.

# tallyman_layer(NAME [DEPENDS layer...]): the library tallyman_NAME from
# src/NAME/*.cpp. Its include folder holds links to its own folder and to
# the folders of every layer below it that it depends on, directly or not.
function(tallyman_layer name)
    cmake_parse_arguments(LAYER "" "" "DEPENDS" ${ARGN})
    set(closure ${name})
    foreach(dependency ${LAYER_DEPENDS})
        get_property(below GLOBAL PROPERTY TALLYMAN_LAYER_${dependency})
        if(NOT below)
            message(FATAL_ERROR "layer ${name} depends on ${dependency}, which is not declared below it")
        endif()
        list(APPEND closure ${below})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set_property(GLOBAL PROPERTY TALLYMAN_LAYER_${name} ${closure})

    set(include_root ${CMAKE_BINARY_DIR}/layers/${name})
    file(REMOVE_RECURSE ${include_root})
    file(MAKE_DIRECTORY ${include_root})
    foreach(layer ${closure})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${include_root}/${layer} SYMBOLIC)
    endforeach()

    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
    add_library(tallyman_${name} STATIC ${sources})
    target_include_directories(tallyman_${name} PRIVATE ${include_root})
    foreach(dependency ${LAYER_DEPENDS})
        target_link_libraries(tallyman_${name} PUBLIC tallyman_${dependency})
    endforeach()

    # Every object of the layer, linked with the layers it names only.
    add_executable(tallyman_${name}_links ${CMAKE_SOURCE_DIR}/cmake/layer_links.cpp)
    target_link_libraries(tallyman_${name}_links
        PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tallyman_${name}>")
endfunction()

# A program of src/main that uses the given layers.
function(tallyman_program name source)
    cmake_parse_arguments(PROGRAM "" "" "DEPENDS" ${ARGN})
    set(include_root ${CMAKE_BINARY_DIR}/layers/main-${name})
    file(REMOVE_RECURSE ${include_root})
    file(MAKE_DIRECTORY ${include_root})
    set(closure "")
    foreach(dependency ${PROGRAM_DEPENDS})
        get_property(below GLOBAL PROPERTY TALLYMAN_LAYER_${dependency})
        list(APPEND closure ${below})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    foreach(layer ${closure})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${include_root}/${layer} SYMBOLIC)
    endforeach()
    add_executable(${name} ${source})
    target_include_directories(${name} PRIVATE ${include_root})
    foreach(dependency ${PROGRAM_DEPENDS})
        target_link_libraries(${name} PRIVATE tallyman_${dependency})
    endforeach()
endfunction()

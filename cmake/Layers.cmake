# Each folder of src/ is one layer: a library of its own that sees only the
# headers of the layers it names. A layer that includes a header of a layer
# it does not name fails to compile, even one below it; one that calls into
# a layer above it fails to link its check program.

# An include folder of links to the folders of `layers` alone.
function(tallyman_include_folder include_root)
    file(REMOVE_RECURSE ${include_root})
    file(MAKE_DIRECTORY ${include_root})
    foreach(layer ${ARGN})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${include_root}/${layer} SYMBOLIC)
    endforeach()
endfunction()

# Each layer named must be declared already, that is below.
function(tallyman_check_below user)
    foreach(dependency ${ARGN})
        get_property(declared GLOBAL PROPERTY TALLYMAN_LAYER_${dependency})
        if(NOT declared)
            message(FATAL_ERROR "${user} depends on ${dependency}, which is not declared below it")
        endif()
    endforeach()
endfunction()

# tallyman_layer(NAME [DEPENDS layer...]): the library tallyman_NAME from
# src/NAME/*.cpp. Its include folder holds links to its own folder and to
# those of the layers it names: a header it includes through one of them
# must come from a layer it names too.
function(tallyman_layer name)
    cmake_parse_arguments(LAYER "" "" "DEPENDS" ${ARGN})
    tallyman_check_below(${name} ${LAYER_DEPENDS})
    set_property(GLOBAL PROPERTY TALLYMAN_LAYER_${name} TRUE)
    set(include_root ${CMAKE_BINARY_DIR}/layers/${name})
    tallyman_include_folder(${include_root} ${name} ${LAYER_DEPENDS})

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
    tallyman_check_below(${name} ${PROGRAM_DEPENDS})
    set(include_root ${CMAKE_BINARY_DIR}/layers/main-${name})
    tallyman_include_folder(${include_root} ${PROGRAM_DEPENDS})
    add_executable(${name} ${source})
    target_include_directories(${name} PRIVATE ${include_root})
    foreach(dependency ${PROGRAM_DEPENDS})
        target_link_libraries(${name} PRIVATE tallyman_${dependency})
    endforeach()
endfunction()

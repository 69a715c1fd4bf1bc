# How the programs are linked. Loading and binding shared libraries took a
# fifth of a millisecond of every run, so they are linked fully static where the toolchain can (static-pie in a hardened
# build). The programs use no name service, iconv, dlopen or locale, the
# parts of the C library that do not work statically. With
# -DTALLYMAN_STATIC=OFF they link the C library dynamically and, unless
# -DTALLYMAN_STATIC_RUNTIME=OFF, the C++ runtime statically.
include(CheckCXXSourceCompiles)

# Sets TALLYMAN_LINKED to the flag the programs link with (-static,
# -static-pie or empty), before any target is made.
function(tallyman_choose_link)
    set(static_flag "")
    if(TALLYMAN_SANITIZE OR TALLYMAN_FUZZ)
        set(TALLYMAN_LINKED "" PARENT_SCOPE)
        return()
    endif()
    if(TALLYMAN_STATIC)
        if(TALLYMAN_HARDEN)
            set(candidate -static-pie)
        else()
            set(candidate -static)
        endif()
        set(CMAKE_REQUIRED_LINK_OPTIONS ${candidate})
        check_cxx_source_compiles("#include <cstdio>\nint main() { std::puts(\"\"); }"
                                  TALLYMAN_LINKS${candidate})
        if(TALLYMAN_LINKS${candidate})
            set(static_flag ${candidate})
        else()
            message(STATUS "The toolchain cannot link ${candidate}: the programs link dynamically")
        endif()
    endif()
    set(TALLYMAN_LINKED ${static_flag} PARENT_SCOPE)
endfunction()

# The SQLite library as the link takes it. In a static link, a copy of the
# system's archive whose calls of dlopen and its kin (for loadable
# extensions, which TallyMan never enables) go to cmake/no_dlopen.cpp
# instead: the C library's dlopen brings a warning that the static link
# treats as an error, and a program linked static loads nothing anyway.
function(tallyman_sqlite_library target)
    find_package(SQLite3 REQUIRED)
    if(NOT TALLYMAN_LINKED)
        target_link_libraries(${target} PUBLIC SQLite::SQLite3)
        return()
    endif()
    find_library(TALLYMAN_SQLITE3_ARCHIVE NAMES libsqlite3.a REQUIRED)
    set(archive ${CMAKE_BINARY_DIR}/sqlite/libsqlite3-without-dlopen.a)
    set(renames "")
    foreach(symbol dlopen dlsym dlclose dlerror)
        list(APPEND renames --redefine-sym ${symbol}=tallyman_no_${symbol})
    endforeach()
    add_custom_command(OUTPUT ${archive}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sqlite
        COMMAND ${CMAKE_OBJCOPY} ${renames} ${TALLYMAN_SQLITE3_ARCHIVE} ${archive}
        DEPENDS ${TALLYMAN_SQLITE3_ARCHIVE} VERBATIM)
    add_custom_target(tallyman_sqlite_archive DEPENDS ${archive})
    # An object, not an archive, so that the link takes it whatever its order.
    add_library(tallyman_no_dlopen OBJECT ${CMAKE_SOURCE_DIR}/cmake/no_dlopen.cpp)
    add_dependencies(tallyman_no_dlopen tallyman_sqlite_archive)
    add_dependencies(${target} tallyman_sqlite_archive)
    target_link_libraries(${target} PUBLIC ${archive} $<TARGET_OBJECTS:tallyman_no_dlopen> m)
endfunction()

# Links the programs as tallyman_choose_link chose.
function(tallyman_static_link)
    foreach(program ${ARGN})
        if(TALLYMAN_LINKED)
            # The C library warns of a call that needs its shared objects
            # after all: that warning fails the build.
            target_link_options(${program} PRIVATE ${TALLYMAN_LINKED} -Wl,--fatal-warnings)
        elseif(TALLYMAN_STATIC_RUNTIME AND NOT (TALLYMAN_SANITIZE OR TALLYMAN_FUZZ))
            target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc)
        endif()
    endforeach()
endfunction()

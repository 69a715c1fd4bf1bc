# How the programs are linked. Loading and binding shared libraries took a
# fifth of a millisecond of every run, so they are linked fully static where the toolchain can (static-pie in a hardened
# build). The programs use no name service, iconv, dlopen or locale, the
# parts of the C library that do not work statically. With
# -DTALLYMAN_STATIC=OFF they link the C library dynamically and, unless
# -DTALLYMAN_STATIC_RUNTIME=OFF, the C++ runtime statically.
include(CheckCXXSourceCompiles)

# Sets TALLYMAN_LINKED to the flag used (-static, -static-pie or empty).
function(tallyman_static_link)
    if(TALLYMAN_SANITIZE OR TALLYMAN_FUZZ)
        return()
    endif()
    set(static_flag "")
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
    foreach(program ${ARGN})
        if(static_flag)
            # The C library warns of a call that needs its shared objects
            # after all: that warning fails the build.
            target_link_options(${program} PRIVATE ${static_flag} -Wl,--fatal-warnings)
        elseif(TALLYMAN_STATIC_RUNTIME)
            target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc)
        endif()
    endforeach()
endfunction()

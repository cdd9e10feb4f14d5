# The optimised builds, Release and RelWithDebInfo, are the ones packaged, so
# they are compiled with the hardening every Debian package gets: a strong
# stack protector, fortified C library calls, full RELRO with immediate
# binding (PIE is the compiler's default on Debian). The flags are asked from
# dpkg-buildflags, so that they follow the distribution's release instead of a
# list copied here. Debian leaves immediate binding out of its defaults;
# hardening=+all asks for it, as most packages' debian/rules do.
#
# dpkg-buildflags's "-g -O2" are left out so that the build type keeps
# choosing the optimisation and the debug information. Sanitizer builds go
# without: they bring their own checks, and fortified calls would hide the C
# library's memory accesses from AddressSanitizer.
#
# Sets GRADOMAT_HARDENED_CONFIGS, a condition that is true in the hardened
# build types, and GRADOMAT_HARDENING_FEATURES, the features dpkg-buildflags
# enabled (bindnow, fortify, pie, relro, stackprotector...), for the
# packaging tests.
option(GRADOMAT_DEBIAN_BUILD_FLAGS
    "Compile Release and RelWithDebInfo builds with Debian's hardening flags (dpkg-buildflags)" ON)

set(GRADOMAT_HARDENED_CONFIGS 0)
set(GRADOMAT_HARDENING_FEATURES "")
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT GRADOMAT_DEBIAN_BUILD_FLAGS)
    return()
elseif(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    message(STATUS "Sanitizer build: Debian's hardening flags are not used")
    return()
elseif(NOT DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found (Debian package dpkg-dev): "
        "optimised builds are not hardened")
    return()
endif()

set(dpkg_buildflags ${CMAKE_COMMAND} -E env
    DEB_BUILD_MAINT_OPTIONS=hardening=+all
    "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
    ${DPKG_BUILDFLAGS})
set(GRADOMAT_HARDENED_CONFIGS "$<CONFIG:Release,RelWithDebInfo>")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${dpkg_buildflags} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "Release and RelWithDebInfo builds: ${kind} from dpkg-buildflags: ${flags}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
        if(kind STREQUAL "LDFLAGS")
            add_link_options("$<${GRADOMAT_HARDENED_CONFIGS}:${flag}>")
        else()
            add_compile_options("$<${GRADOMAT_HARDENED_CONFIGS}:${flag}>")
        endif()
    endforeach()
endforeach()

execute_process(COMMAND ${dpkg_buildflags} --query-features hardening
    OUTPUT_VARIABLE features COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "Feature: [a-z]+\nEnabled: yes" enabled "${features}")
foreach(feature IN LISTS enabled)
    string(REGEX REPLACE "Feature: ([a-z]+)\n.*" "\\1" feature "${feature}")
    list(APPEND GRADOMAT_HARDENING_FEATURES ${feature})
endforeach()

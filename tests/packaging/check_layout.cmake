cmake_minimum_required(VERSION 3.25)
# Checks an installed tree: exactly the expected files in their standard
# places, an executable program, and a desktop entry and metainfo file that
# point at what was really installed.
#   ROOT     the installation prefix (the staging prefix, or <root>/usr)
#   OUTSIDE  optional: the root of an unpacked package, which must hold
#            nothing outside ROOT
set(faults "")
macro(fault text)
    string(APPEND faults "\n  ${text}")
endmacro()

set(desktop "${DATADIR}/applications/${APP_ID}.desktop")
set(metainfo "${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
set(expected "${BINDIR}/gradomat" "${desktop}" "${metainfo}" "${MANDIR}/man1/gradomat.1.gz"
    "${DATADIR}/doc/gradomat/copyright" "${DATADIR}/doc/gradomat/changelog.gz")
foreach(size 32 64 128 256)
    list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/gradomat.png")
endforeach()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/*")
foreach(path IN LISTS expected)
    if(NOT path IN_LIST found)
        fault("missing: ${path}")
    endif()
endforeach()
foreach(path IN LISTS found)
    if(NOT path IN_LIST expected)
        fault("not expected: ${path}")
    endif()
endforeach()
if(OUTSIDE)
    file(GLOB top RELATIVE "${OUTSIDE}" "${OUTSIDE}/*")
    if(NOT top STREQUAL "usr")
        fault("the package installs outside /usr: ${top}")
    endif()
endif()
if(faults)
    message(FATAL_ERROR "installed tree ${ROOT}:${faults}")
endif()

# The program runs from where it was installed: no library is missing, and
# it carries no run path: the system Qt needs none, Debian packages may not
# have one, and one left pointing into the build tree would hide a library
# missing from the system.
set(program "${ROOT}/${BINDIR}/gradomat")
execute_process(COMMAND test -x "${program}" RESULT_VARIABLE not_executable)
if(not_executable)
    fault("${BINDIR}/gradomat is not executable")
endif()
execute_process(COMMAND ldd "${program}" OUTPUT_VARIABLE libraries)
if(libraries MATCHES "([^\n]*not found)")
    fault("a library the program needs is not found: ${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND objdump -p "${program}" OUTPUT_VARIABLE headers)
if(headers MATCHES "(RPATH|RUNPATH) +([^\n]*)")
    fault("the installed program keeps a run path: ${CMAKE_MATCH_2}")
endif()

# The desktop entry starts the installed program by name and shows the icon
# installed under that name.
file(STRINGS "${ROOT}/${desktop}" entry)
if(NOT "Exec=gradomat" IN_LIST entry)
    fault("${desktop} does not start gradomat: ${entry}")
endif()
if(NOT "Icon=gradomat" IN_LIST entry)
    fault("${desktop} does not name the icon gradomat")
endif()

# The metainfo file names the installed desktop entry and binary, and its
# latest release is this version.
file(READ "${ROOT}/${metainfo}" xml)
foreach(needed
        "<id>${APP_ID}</id>"
        "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
        "<binary>gradomat</binary>"
        "<release version=\"${VERSION}\"")
    string(FIND "${xml}" "${needed}" at)
    if(at EQUAL -1)
        fault("${metainfo} lacks ${needed}")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "installed tree ${ROOT}:${faults}")
endif()

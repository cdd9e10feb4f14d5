cmake_minimum_required(VERSION 3.25)
# Runs Debian's package checker on the package with every tag shown (errors,
# warnings, information, pedantic and experimental ones) and fails on any tag
# the overrides file does not list with a reason.
#   LINTIAN    the lintian program, empty when it is not installed
#   DEB        the package;  OVERRIDES  the overrides file
#   HARDENED   1 if this build type is compiled with Debian's hardening flags
if(NOT LINTIAN)
    message("lintian is not installed (Debian package lintian): lintian skipped")
    return()
elseif(NOT HARDENED)
    message("this build type is not compiled with the hardening flags lintian "
        "asks for (use Release or RelWithDebInfo): lintian skipped")
    return()
endif()

# The overrides: "tag [context]" lines, each after a comment with its reason.
file(STRINGS "${OVERRIDES}" lines)
set(overrides)
set(faults "")
set(reason "")
foreach(line IN LISTS lines)
    if(line MATCHES "^#")
        set(reason "${line}")
    elseif(line MATCHES "^[ \t]*$")
        set(reason "")
    else()
        if(reason STREQUAL "")
            string(APPEND faults "\n  override without a reason above it: ${line}")
        endif()
        list(APPEND overrides "${line}")
    endif()
endforeach()

execute_process(
    COMMAND "${LINTIAN}" --pedantic --display-info --display-experimental
            --fail-on none --tag-display-limit 0 "${DEB}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian did not run (exit ${result}):\n${out}${err}")
endif()
list(LENGTH tags tag_count)
message("lintian --pedantic --display-info --display-experimental: ${tag_count} tags\n${out}")

# Tag lines read "X: gradomat[ type]: tag context".
string(REGEX MATCHALL "(^|\n)[EWIPX]: [^:\n]+: [^\n]+" tags "${out}")
set(used)
foreach(tag IN LISTS tags)
    string(REGEX REPLACE "^\n?[EWIPX]: [^:\n]+: " "" text "${tag}")
    set(overridden NO)
    foreach(override IN LISTS overrides)
        string(FIND "${text}" "${override}" at)
        if(at EQUAL 0)
            set(overridden YES)
            list(APPEND used "${override}")
        endif()
    endforeach()
    if(NOT overridden)
        string(STRIP "${tag}" tag)
        string(APPEND faults "\n  ${tag}")
    endif()
endforeach()
foreach(override IN LISTS overrides)
    if(NOT override IN_LIST used)
        string(APPEND faults "\n  override that matches no tag any more: ${override}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "lintian on ${DEB}:${faults}")
endif()

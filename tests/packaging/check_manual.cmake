cmake_minimum_required(VERSION 3.25)
# Renders the packaged manual page as man(1) shows it, with every warning of
# the formatter on, and fails on any warning; then checks the page names the
# program and has the sections a reader looks for.
#   MAN     the man program, empty when it is not installed
#   PAGE    the compressed page as the package installs it
if(NOT MAN)
    message(FATAL_ERROR "man not found; install the Debian package man-db")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C
            "${MAN}" --warnings --local-file "${PAGE}"
    RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
message("${page}")
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man --warnings on ${PAGE} (exit ${result}):\n${warnings}")
endif()
set(faults "")
foreach(needed "\nNAME\n +gradomat +- " "\nSYNOPSIS\n" "\nDESCRIPTION\n" "\nOPTIONS\n"
        "\nENVIRONMENT\n" "\nEXIT STATUS\n")
    if(NOT page MATCHES "${needed}")
        string(APPEND faults "\n  no match for: ${needed}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "the manual page ${PAGE}:${faults}")
endif()

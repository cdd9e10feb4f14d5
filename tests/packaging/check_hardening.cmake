cmake_minimum_required(VERSION 3.25)
# Checks the packaged program: stripped of everything it does not need at run
# time (the compilers' .comment notes included), and carrying the hardening
# that dpkg-buildflags enabled for this build.
#   PROGRAM          the program as the package installs it
#   HARDENED         1 if this build type is compiled with the hardening flags
#   FEATURES         the hardening features dpkg-buildflags enabled, comma-separated
#   HARDENING_CHECK  the hardening-check program (devscripts), or empty
#   COMPILER         the C++ compiler the program was linked with
#   OBJECTS          object files of the program's own code
set(faults "")

execute_process(COMMAND readelf --wide --section-headers "${PROGRAM}"
    OUTPUT_VARIABLE sections RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf cannot read ${PROGRAM}")
endif()
foreach(unneeded .comment .symtab .strtab .debug_info .debug_line)
    string(REPLACE "." "\\." regex "${unneeded}")
    if(sections MATCHES " ${regex} ")
        string(APPEND faults "\n  the program keeps the section ${unneeded}")
    endif()
endforeach()

if(NOT HARDENED)
    message("this build type is not compiled with Debian's hardening flags: "
        "hardening-check skipped")
elseif(NOT HARDENING_CHECK)
    message("hardening-check is not installed (Debian package devscripts): "
        "hardening-check skipped")
else()
    # Each feature dpkg-buildflags enabled must show in the binary; one it
    # did not enable is not asked for.
    string(REPLACE "," ";" features "${FEATURES}")
    set(options)
    foreach(pair pie:--nopie stackprotector:--nostackprotector relro:--norelro
            bindnow:--nobindnow)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 feature)
        list(GET pair 1 option)
        if(NOT feature IN_LIST features)
            list(APPEND options ${option})
        endif()
    endforeach()

    # "branch" (Debian 13 on; not among Debian 12's features) compiles with
    # control-flow protection, -fcf-protection on x86 and
    # -mbranch-protection on AArch64. Newer hardening-check judges both on
    # every architecture; only the one of this architecture can be had.
    execute_process(COMMAND "${HARDENING_CHECK}" --help OUTPUT_VARIABLE usage ERROR_QUIET)
    execute_process(COMMAND dpkg --print-architecture
        OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(usage MATCHES "--nobranchprotection" AND NOT arch STREQUAL "arm64")
        list(APPEND options --nobranchprotection)
    endif()
    if(NOT "branch" IN_LIST features OR NOT arch MATCHES "^(amd64|i386)$")
        list(APPEND options --nocfprotection)
    else()
        # The linker marks the program as protected (IBT and SHSTK) only
        # when every object it links is, the C library's start files
        # included. Where the release's start files lack the mark, the
        # program cannot carry it, and its own code is judged instead.
        set(protected_mark "x86 feature: IBT, SHSTK")
        execute_process(COMMAND "${COMPILER}" -print-file-name=Scrt1.o
            OUTPUT_VARIABLE start_file OUTPUT_STRIP_TRAILING_WHITESPACE)
        execute_process(COMMAND readelf --notes "${start_file}" OUTPUT_VARIABLE notes)
        if(NOT notes MATCHES "${protected_mark}")
            message("the C start files (${start_file}) lack control-flow protection, so "
                "the program cannot carry it: its own object files are checked instead")
            list(APPEND options --nocfprotection)
            foreach(object IN LISTS OBJECTS)
                execute_process(COMMAND readelf --notes "${object}" OUTPUT_VARIABLE notes)
                if(NOT notes MATCHES "${protected_mark}")
                    string(APPEND faults "\n  ${object} is compiled without control-flow protection")
                endif()
            endforeach()
        endif()
    endif()
    # Fortification is judged below from the functions the program calls.
    list(APPEND options --nofortify)
    execute_process(
        COMMAND "${HARDENING_CHECK}" --verbose ${options} "${PROGRAM}"
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    list(JOIN options " " shown_options)
    message("hardening-check ${shown_options}\n${out}${err}")
    if(NOT result EQUAL 0)
        string(APPEND faults "\n  hardening-check fails (exit ${result})")
    endif()

    # _FORTIFY_SOURCE turns a C library call into its checking __*_chk form
    # where the compiler knows the size of the buffer written. The program
    # writes its buffers through the C++ library, whose std::copy and
    # std::string reach memcpy, memmove and memset as compiler built-ins that
    # fortification never wraps; hardening-check counts those as unprotected.
    # Any other unprotected call is a C library call fortification missed.
    if("fortify" IN_LIST features)
        string(REGEX MATCHALL "unprotected: [A-Za-z0-9_]+" unprotected "${out}")
        list(TRANSFORM unprotected REPLACE "unprotected: " "")
        list(REMOVE_ITEM unprotected memcpy memmove memset)
        if(unprotected)
            string(APPEND faults "\n  C library calls without fortification: ${unprotected}")
        endif()
    endif()
endif()

if(faults)
    message(FATAL_ERROR "${PROGRAM}:${faults}")
endif()

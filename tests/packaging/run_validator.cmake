cmake_minimum_required(VERSION 3.25)
# Runs a validator on installed files: cmake -DTOOL=... -DPACKAGE=... -P this
# <arguments...>. A missing tool fails the test and names its Debian package.
if(NOT TOOL)
    message(FATAL_ERROR "validator not found; install the Debian package ${PACKAGE}")
endif()
# The arguments after the script's name are the validator's.
set(args)
set(first -1)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(first GREATER_EQUAL 0 AND i GREATER_EQUAL first)
        list(APPEND args "${CMAKE_ARGV${i}}")
    elseif("${CMAKE_ARGV${i}}" STREQUAL "-P")
        math(EXPR first "${i} + 2")
    endif()
endforeach()
execute_process(COMMAND "${TOOL}" ${args}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} rejected the installed file (exit ${result})")
endif()
# desktop-file-validate exits 0 on hints but prints them: treat any output
# as a fault to fix.
if(TOOL MATCHES "desktop-file-validate" AND NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate reported problems")
endif()

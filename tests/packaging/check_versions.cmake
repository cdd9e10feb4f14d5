cmake_minimum_required(VERSION 3.25)
# Checks that every place a release is named agrees with the project version
# and with each other: the package's control field, its changelog, the
# manual page, the metainfo file, and the Windows version record.
#   VERSION   the project version, four parts (4.0.0.0)
#   DEB       the package;  ROOT  where it was unpacked
#   RC        the Windows resource script the build wrote
set(faults "")
macro(fault text)
    string(APPEND faults "\n  ${text}")
endmacro()

# The text of a compressed file in the unpacked package.
function(read_gz path out)
    execute_process(COMMAND gzip -dc "${ROOT}/${path}"
        OUTPUT_VARIABLE text RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot read ${path} from the package")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$" parts "${VERSION}")
if(NOT parts)
    message(FATAL_ERROR "the project version ${VERSION} does not have four parts")
endif()
set(release "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
set(fixed "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},${CMAKE_MATCH_4}")
if(CMAKE_MATCH_2 LESS 10)
    set(shown "${CMAKE_MATCH_1}.0${CMAKE_MATCH_2}")
else()
    set(shown "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
endif()

execute_process(COMMAND dpkg-deb --field "${DEB}" Version
    OUTPUT_VARIABLE deb_version OUTPUT_STRIP_TRAILING_WHITESPACE)

read_gz(usr/share/doc/gradomat/changelog.gz changelog)
string(REGEX MATCH "^gradomat \\(([^)]*)\\)" _ "${changelog}")
set(changelog_version "${CMAKE_MATCH_1}")
string(REGEX MATCH "\n -- [^\n]+>  ([^\n]+)" _ "${changelog}")
set(changelog_time "${CMAKE_MATCH_1}")

read_gz(usr/share/man/man1/gradomat.1.gz manual)
string(REGEX MATCH "\n\\.TH GRADOMAT 1 ([^ ]+) \"Gradomat ([^\"]*)\"" _ "${manual}")
set(manual_date "${CMAKE_MATCH_1}")
set(manual_version "${CMAKE_MATCH_2}")

# The newest release comes first.
file(READ "${ROOT}/usr/share/metainfo/org.example.Gradomat.metainfo.xml" metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" _ "${metainfo}")
set(metainfo_version "${CMAKE_MATCH_1}")
set(metainfo_date "${CMAKE_MATCH_2}")

file(READ "${RC}" rc)
string(REGEX MATCH "\n +FILEVERSION +([0-9,]+)" _ "${rc}")
set(rc_file_fixed "${CMAKE_MATCH_1}")
string(REGEX MATCH "\n +PRODUCTVERSION +([0-9,]+)" _ "${rc}")
set(rc_product_fixed "${CMAKE_MATCH_1}")
string(REGEX MATCH "VALUE \"FileVersion\", +\"([^\"]*)\"" _ "${rc}")
set(rc_file_shown "${CMAKE_MATCH_1}")
string(REGEX MATCH "VALUE \"ProductVersion\", +\"([^\"]*)\"" _ "${rc}")
set(rc_product_shown "${CMAKE_MATCH_1}")

foreach(pair
        "package control field|deb_version|release"
        "changelog|changelog_version|release"
        "manual page|manual_version|release"
        "metainfo release|metainfo_version|release"
        "Windows FILEVERSION|rc_file_fixed|fixed"
        "Windows PRODUCTVERSION|rc_product_fixed|fixed"
        "Windows FileVersion text|rc_file_shown|shown"
        "Windows ProductVersion text|rc_product_shown|shown")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 place)
    list(GET pair 1 found)
    list(GET pair 2 expected)
    message("${place}: ${${found}}")
    if(NOT "${${found}}" STREQUAL "${${expected}}")
        fault("${place} says \"${${found}}\", the project version ${VERSION} gives \"${${expected}}\"")
    endif()
endforeach()

# The release date agrees too, and the changelog's date names the right day
# of the week (GNU date writes the same date back only if it does).
message("release date: metainfo ${metainfo_date}, manual page ${manual_date}, changelog ${changelog_time}")
if(NOT manual_date STREQUAL metainfo_date)
    fault("the manual page is dated ${manual_date}, the metainfo release ${metainfo_date}")
endif()
execute_process(COMMAND date -u -d "${changelog_time}" +%F
    OUTPUT_VARIABLE changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND date -u -R -d "${changelog_time}"
    OUTPUT_VARIABLE changelog_time_again OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT changelog_date STREQUAL metainfo_date)
    fault("the changelog is dated ${changelog_time}, the metainfo release ${metainfo_date}")
endif()
if(NOT changelog_time STREQUAL changelog_time_again)
    fault("the changelog's date \"${changelog_time}\" is not \"${changelog_time_again}\"")
endif()

if(faults)
    message(FATAL_ERROR "the versions disagree:${faults}")
endif()

cmake_minimum_required(VERSION 3.25)
# Compiles the Windows resource script the build wrote the way a MinGW build
# would (from another folder, with packaging/ as include directory), then
# reads the compiled object back as resource text and checks the version
# record and the icon in it.
set(windres_args
    --preprocessor=${CPP} --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)
file(REMOVE "${OUT}")
get_filename_component(out_dir "${OUT}" DIRECTORY)
execute_process(
    COMMAND "${WINDRES}" ${windres_args} -I "${INCLUDE}" -i "${RC}" -O coff -o "${OUT}"
    WORKING_DIRECTORY "${out_dir}"
    RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the resource script does not compile:\n${err}")
endif()
execute_process(
    COMMAND "${WINDRES}" -J coff -i "${OUT}" -O rc
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read back ${OUT}:\n${err}")
endif()

string(REPLACE "." ", " fixed "${FIXED_VERSION}")
string(REPLACE "." "\\." shown "${SHOWN_VERSION}")
set(faults "")
foreach(regex
        "\nLANGUAGE 9, 1\n"
        "\n FILEVERSION ${fixed}\n"
        "\n PRODUCTVERSION ${fixed}\n"
        "\n FILETYPE 0x1\n"
        "BLOCK \"StringFileInfo\"[ \n]+BEGIN[ \n]+BLOCK \"040904B0\""
        "VALUE \"FileVersion\", \"${shown}\"\n"
        "VALUE \"ProductVersion\", \"${shown}\"\n"
        "VALUE \"ProductName\", \"Gradomat\"\n"
        "VALUE \"OriginalFilename\", \"gradomat.exe\"\n"
        "VALUE \"CompanyName\", \"[^\"]+\"\n"
        "VALUE \"FileDescription\", \"[^\"]+\"\n"
        "VALUE \"LegalCopyright\", \"[^\"]+\"\n"
        "VALUE \"InternalName\", \"[^\"]+\"\n"
        "VALUE \"Translation\", 0x409, 1200\n"
        "\n\"IDI_ICON1\" 14 /\\* RT_GROUP_ICON \\*/\n")
    if(NOT text MATCHES "${regex}")
        string(APPEND faults "\n  no match for: ${regex}")
    endif()
endforeach()
# The group icon holds a 32 by 32 image; its entries read "width height
# colours pad" in octal escapes, and 32 is \040.
string(FIND "${text}" "RT_GROUP_ICON" at)
set(group "")
if(at GREATER_EQUAL 0)
    string(SUBSTRING "${text}" ${at} 300 group)
endif()
if(NOT group MATCHES "\n +\"\\\\040\\\\040")
    string(APPEND faults "\n  the icon has no 32 by 32 image")
endif()
# One string table only: English (United States).
string(REGEX MATCHALL "BLOCK \"[0-9A-Fa-f]+\"" tables "${text}")
list(LENGTH tables table_count)
if(NOT table_count EQUAL 1)
    string(APPEND faults "\n  string tables: ${tables}")
endif()
if(faults)
    message(FATAL_ERROR "compiled resources of ${RC}:${faults}\n--- read back:\n${text}")
endif()

cmake_minimum_required(VERSION 3.25)
# Builds the Debian package with CPack and unpacks it into an empty root, as
# dpkg would install it (without running any maintainer scripts).
foreach(tool DPKG_DEB DPKG_SHLIBDEPS)
    if(NOT ${tool})
        message(FATAL_ERROR "dpkg-deb or dpkg-shlibdeps not found; "
            "install the Debian packages dpkg and dpkg-dev")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUT}" "${ROOT}")
set(config_args)
if(CONFIG)
    set(config_args -C "${CONFIG}")
endif()
execute_process(
    COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT}" ${config_args}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${result}")
endif()

execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb "${OUT}/gradomat_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
    file(GLOB made "${OUT}/*.deb")
    message(FATAL_ERROR "expected ${deb}, cpack made: ${made}")
endif()

execute_process(COMMAND "${DPKG_DEB}" -x "${deb}" "${ROOT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()

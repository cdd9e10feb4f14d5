cmake_minimum_required(VERSION 3.25)
# Checks the control fields of the built package: name, version, section,
# maintainer, description, and dependencies that dpkg-shlibdeps worked out
# from the libraries the binary links, plus the fonts the program draws with.
execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb "${OUT}/gradomat_${VERSION}_${arch}.deb")

set(faults "")
macro(field name)
    execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" ${name}
        OUTPUT_VARIABLE ${name} OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot read the control fields of ${deb}")
    endif()
endmacro()
function(expect name regex)
    if(NOT "${${name}}" MATCHES "${regex}")
        string(APPEND faults "\n  ${name}: \"${${name}}\" does not match ${regex}")
        set(faults "${faults}" PARENT_SCOPE)
    endif()
endfunction()

foreach(name Package Version Architecture Section Maintainer Depends Description Homepage)
    field(${name})
endforeach()
message("Depends: ${Depends}")

expect(Package "^gradomat$")
string(REPLACE "." "\\." version_regex "${VERSION}")
expect(Version "^${version_regex}$")
expect(Architecture "^${arch}$")
expect(Section "^utils$")
expect(Maintainer "^[^<>]+ <[^@<>]+@example\\.org>$")
expect(Homepage "^https://[a-z.]*example\\.org/")
# A summary line, then a long description of several lines.
expect(Description "^[^\n]+\n [^\n]+\n [^\n]+")
# Versioned entries can only come from dpkg-shlibdeps reading the binary.
# Debian 13 renamed the Qt libraries' packages for 64-bit time (t64).
expect(Depends "(^|, )libqt6widgets6(t64)? \\(>= [^)]+\\)")
expect(Depends "(^|, )libqt6core6(t64)? \\(>= [^)]+\\)")
expect(Depends "(^|, )libc6 \\(>= [^)]+\\)")
# libseccomp, whose filter refuses the program new internet sockets once its
# window is up.
expect(Depends "(^|, )libseccomp2 \\(>= [^)]+\\)")
# Liberation 2 under either release's name.
expect(Depends "(^|, )fonts-liberation \\(>= 1:2\\) \\| fonts-liberation2(,|$)")
expect(Depends "(^|, )fonts-dejavu-core(,|$)")
# The Qt whose platform interface the program reaches into
# (desktop/accessibilitybridge.h), exactly: dpkg-shlibdeps adds it from the
# symbols Qt marks as its platform interface's (qt6-base-abi on Debian 12,
# qt6-base-private-abi from Debian 13 on).
expect(Depends "(^|, )qt6-base(-private)?-abi \\(= [0-9]+\\.[0-9]+\\.[0-9]+\\)(,|$)")

if(faults)
    message(FATAL_ERROR "control fields of ${deb}:${faults}")
endif()

# The Debian package is built so that anyone who builds the same source gets
# the same bytes, whatever folder they build in, whenever, under whatever
# user name, umask or locale. Here: what of the folders would reach the
# program, and what of the umask would reach the installed folders. The
# package's times come from the release (packaging/CMakeLists.txt).

# The compilers write the paths of the files they compile into the program
# (__FILE__ in Qt's checks and messages, the debug information and with it
# the build id). The source folder becomes "." and the build folder, where
# moc and rcc write the files they generate, "./build", wherever the two
# are; dpkg-buildflags maps the source folder alone. The build folder's map
# comes last, so it wins where the build folder lies inside the source
# folder. Only in the optimised build types, the packaged ones: debuggers
# find the sources of the others by their real paths.
set(GRADOMAT_PACKAGED_CONFIGS "$<CONFIG:Release,RelWithDebInfo>")
add_compile_options(
    "$<${GRADOMAT_PACKAGED_CONFIGS}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
    "$<${GRADOMAT_PACKAGED_CONFIGS}:-ffile-prefix-map=${PROJECT_BINARY_DIR}=./build>")

# moc's files include the header they were made from. By default by a path
# from the build folder back to the source folder, which holds both folders'
# names and places ("../../../../app/mainwindow.h" or ".../../src/app/...");
# with a path prefix, by its name in the target's include folders, which the
# map above covers.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

# Folders that an installation creates get these permissions instead of the
# ones the installer's umask leaves.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

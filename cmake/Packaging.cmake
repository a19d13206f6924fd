# The Debian package, built by `cpack` from the build directory: the files of `cmake --install`
# under /usr, with Qt's libraries found by dpkg-shlibdeps and the fonts the window uses.
set(JOVILABE_PACKAGE_MAINTAINER
    "The Jovilabe developers"
    CACHE STRING "Maintainer field of the Debian package (name <address>)")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "jovilabe")
set(CPACK_PACKAGE_VENDOR "The Jovilabe developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${JOVILABE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Jupiter's Galilean moons and their shadows")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${JOVILABE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${JOVILABE_HOME_PAGE}")
set(CPACK_PACKAGE_DESCRIPTION
    "Jovilabe shows where Jupiter's four large moons, Io, Europa, Ganymede and
Callisto, and their shadows stand against Jupiter's disk as seen from the
Earth, now or at any moment, in a small window that updates every second.
The positions follow the lower-accuracy method of Meeus's Astronomical
Algorithms. The menus are in Korean.")
# The libraries come from dpkg-shlibdeps. Qt needs a platform plugin to open a window at all,
# the texts need a font with Korean and the two the window asks for by name, and the command
# line's local times the tz database's zone files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-nanum | fonts-noto-cjk, fonts-liberation, fonts-dejavu-core, tzdata")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the program (cmake --install) and its Debian package (cpack -G DEB).
# The executables install themselves (src/app); this file adds what a desktop
# needs to find the program, and the package's metadata.
include(GNUInstallDirs)

set(KELBRIN_APP_ID "io.github.kelbrin.Kelbrin32Tally")
set(KELBRIN_ICONS "${PROJECT_SOURCE_DIR}/src/core/dialogs/resources")

install(FILES "${CMAKE_CURRENT_LIST_DIR}/${KELBRIN_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${KELBRIN_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${KELBRIN_APP_ID}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
# The bitmaps are the program's own window icon, drawn by tools/make_pictures.py.
foreach(size 32 64)
    set(bitmap "${KELBRIN_ICONS}/kelbrin32-${size}.png")
    if(size EQUAL 32)
        set(bitmap "${KELBRIN_ICONS}/kelbrin32.png")
    endif()
    if(EXISTS "${bitmap}")
        install(FILES "${bitmap}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
                RENAME "${KELBRIN_APP_ID}.png")
    else()
        message(WARNING "${bitmap} is missing: the ${size}x${size} icon is not installed")
    endif()
endforeach()
# Manual pages are installed compressed, as man-db and Debian expect.
set(manpages)
foreach(page kelbrin32.1 kelbrin-tally.1)
    add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/man/${page}.gz"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/man"
        COMMAND gzip -9 -n -c "${CMAKE_CURRENT_LIST_DIR}/${page}" > "${PROJECT_BINARY_DIR}/man/${page}.gz"
        DEPENDS "${CMAKE_CURRENT_LIST_DIR}/${page}" VERBATIM)
    list(APPEND manpages "${PROJECT_BINARY_DIR}/man/${page}.gz")
endforeach()
add_custom_target(manpages ALL DEPENDS ${manpages})
install(FILES ${manpages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/examples/history.txt" "${PROJECT_SOURCE_DIR}/examples/host.dat"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/kelbrin32-tally/examples")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kelbrin32-tally")
set(CPACK_PACKAGE_VENDOR "The Kelbrin32 Tally developers")
set(CPACK_PACKAGE_CONTACT "${KELBRIN_CONTACT}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "monthly dial-up connection time and charges for NIFTY-SERVE and PC-VAN")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelbrin32 Tally reads the history file that a terminal program appends a line to
for every connection, binds each host to the tariff class of its service, and
shows a month's connection time, charges and number of connections per class,
a daily breakdown, a per-day bar graph and the month priced under the old and
the new NIFTY-SERVE tariffs. The user interface is Japanese.
.
The package also holds kelbrin-tally, which prints the same figures as text,
tab-separated values or JSON.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelbrin32 Tally developers <${KELBRIN_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/kelbrin/kelbrin32-tally")
# The Qt libraries come from dpkg-shlibdeps; the font is loaded by name, which
# no library scan can see, and the host list's columns depend on it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

# An installed program keeps host.dat and test.txt in the user's data folder even
# when it may write to its own folder (root may write to /usr/bin).
target_compile_definitions(kelbrin_logic PRIVATE
    KELBRIN_INSTALLED_BINDIRS="${CMAKE_INSTALL_FULL_BINDIR}:${CPACK_PACKAGING_INSTALL_PREFIX}/bin")

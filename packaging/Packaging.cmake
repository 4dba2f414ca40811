# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the program (cmake --install) and its Debian package (cpack -G DEB).
# The executables install themselves (src/app); this file adds what a desktop
# needs to find the program, and the package's metadata.
include(GNUInstallDirs)

set(KELBRIN_APP_ID "io.github.kelbrin.Kelbrin32Tally")
set(KELBRIN_ICONS "${PROJECT_SOURCE_DIR}/src/dialogs/resources")

# The release date in the forms that the manual pages and the changelog want.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                        date -u -d "${KELBRIN_RELEASE_DATE}" "+%B %Y|%a, %d %b %Y 00:00:00 +0000"
                OUTPUT_VARIABLE release_dates OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE release_date_result)
if(NOT release_date_result EQUAL 0)
    message(FATAL_ERROR "KELBRIN_RELEASE_DATE ${KELBRIN_RELEASE_DATE} is not a date (YYYY-MM-DD)")
endif()
string(REPLACE "|" ";" release_dates "${release_dates}")
list(GET release_dates 0 KELBRIN_RELEASE_MONTH)
list(GET release_dates 1 KELBRIN_RELEASE_DATE_RFC2822)

# Files that carry the version and date are filled in from the project's.
set(filled "${PROJECT_BINARY_DIR}/packaging")
configure_file("${CMAKE_CURRENT_LIST_DIR}/${KELBRIN_APP_ID}.metainfo.xml.in"
               "${filled}/${KELBRIN_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${KELBRIN_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${filled}/${KELBRIN_APP_ID}.metainfo.xml"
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
# Manual pages and the changelog are installed compressed, as man-db and Debian
# expect; gzip -n keeps the build reproducible. The changelog's newest entry takes
# the project's version: at the next release, write the version into that entry
# and add a new one above it.
set(compressed)
foreach(page kelbrin32.1 kelbrin-tally.1 changelog)
    set(source "${CMAKE_CURRENT_LIST_DIR}/${page}")
    if(page STREQUAL "changelog")
        set(source "${CMAKE_CURRENT_LIST_DIR}/changelog.in")
    endif()
    configure_file("${source}" "${filled}/${page}" @ONLY)
    add_custom_command(OUTPUT "${filled}/${page}.gz"
        COMMAND gzip -9 -n -f -k "${filled}/${page}"
        DEPENDS "${filled}/${page}" VERBATIM)
    list(APPEND compressed "${filled}/${page}.gz")
endforeach()
add_custom_target(manpages ALL DEPENDS ${compressed})
install(FILES "${filled}/kelbrin32.1.gz" "${filled}/kelbrin-tally.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
set(docdir "${CMAKE_INSTALL_DATADIR}/doc/kelbrin32-tally")
install(FILES "${filled}/changelog.gz" DESTINATION "${docdir}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${filled}/copyright" @ONLY)
install(FILES "${filled}/copyright" DESTINATION "${docdir}")
install(FILES "${PROJECT_SOURCE_DIR}/examples/history.txt" "${PROJECT_SOURCE_DIR}/examples/host.dat"
              "${PROJECT_SOURCE_DIR}/examples/phone.dat"
        DESTINATION "${docdir}/examples")
# The help manual, built beside kelbrin32 (src/app); ヘルプ → 目次 finds it here
# from the folder of the executables. With it goes kelbrin-tally.schema.json,
# the keys of the report's JSON documents, which its pages and kelbrin-tally(1) name.
install(DIRECTORY "${PROJECT_BINARY_DIR}/src/app/manual/" DESTINATION "${docdir}/manual")
# A packaged program carries no compiler notes, as dh_strip leaves it (runs
# after the programs' own install and strip).
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(program kelbrin32 kelbrin-tally)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")
# Registered with doc-base, which looks in /usr only.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    configure_file("${CMAKE_CURRENT_LIST_DIR}/kelbrin32-tally.doc-base.in"
                   "${filled}/kelbrin32-tally" @ONLY)
    install(FILES "${filled}/kelbrin32-tally" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc-base")
endif()
file(RELATIVE_PATH manual_from_bindir "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/doc/kelbrin32-tally/manual")
target_compile_definitions(kelbrin_core PRIVATE
    KELBRIN_MANUAL_FROM_BINDIR="${manual_from_bindir}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kelbrin32-tally")
set(CPACK_PACKAGE_VENDOR "The Kelbrin32 Tally developers")
set(CPACK_PACKAGE_CONTACT "${KELBRIN_CONTACT}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "monthly dial-up connection time and charges for NIFTY-SERVE and PC-VAN")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelbrin32 Tally reads the history file to which a terminal program appends
a line for every connection, binds each host to the tariff class of its
service, and shows a month's connection time, charges and number of
connections per class, a daily breakdown, a per-day bar graph and the month
priced under the old and the new NIFTY-SERVE tariffs. The user interface and
its help manual are Japanese.
.
The package also holds kelbrin-tally, which prints the same figures as text,
tab-separated values or JSON.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelbrin32 Tally developers <${KELBRIN_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/kelbrin/kelbrin32-tally#readme")
# The Qt libraries come from dpkg-shlibdeps. The font and Qt's own Japanese texts
# are loaded by name, which no library scan can see: the host list's columns
# depend on the font, the standard buttons' texts on qtbase_ja.qm. Qt SVG is
# named as well: the report command's SVG pictures need it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

# An installed program keeps host.dat and test.txt in the user's data folder even
# when it may write to its own folder (root may write to /usr/bin).
target_compile_definitions(kelbrin_core PRIVATE
    KELBRIN_INSTALLED_BINDIRS="${CMAKE_INSTALL_FULL_BINDIR}:${CPACK_PACKAGING_INSTALL_PREFIX}/bin")

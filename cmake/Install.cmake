# What `cmake --install` and the Debian package put on a system: the program, its desktop
# entry, its AppStream metadata, its icons and its copyright.
install(TARGETS razg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/${RAZG_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RAZG_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/razg.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${RAZG_APP_ID}.svg)
install(FILES desktop/razg.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${RAZG_APP_ID}.png)
foreach(size 16 48 64 128)
    install(FILES desktop/razg-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${RAZG_APP_ID}.png)
endforeach()
# Debian's machine-readable form of LICENSE.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package's changelog, compressed as Debian wants it (gzip -9n: no name or time stamp).
# The package is native, made by razg's own developers: its version is the project's, with
# no Debian revision (cmake/Release.cmake checks the newest entry), and its changelog is
# changelog.gz.
set(razg_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${razg_changelog_gz}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${razg_changelog_gz}
                   DEPENDS packaging/changelog
                   VERBATIM)
add_custom_target(deb_changelog ALL DEPENDS ${razg_changelog_gz})
install(FILES ${razg_changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME razg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A release makes one package per Debian release, each built on it: "+deb12" or "+deb13"
# after the version tells them apart, and lets apt take the newer with the system.
set(RAZG_DEB_SUFFIX "" CACHE STRING "Appended to the Debian package's version, e.g. +deb12")
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION}${RAZG_DEB_SUFFIX})
set(CPACK_PACKAGE_VENDOR "razg developers")
set(CPACK_PACKAGE_CONTACT "razg developers <razg@razg.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# One string with its own line breaks: dpkg shows the lines as they are, and separate
# strings would be joined with CMake's list separator.
set(CPACK_PACKAGE_DESCRIPTION [[
razg tells you the reference clock, the memory clock setting and timings and
the HyperTransport multiplier to set for a wanted overclock, with the clocks,
voltage and cooling advice and rating that follow. razg-table prints the same
for a whole range of overclocks as a text table, CSV or JSON.]])
set(CPACK_GENERATOR DEB)
# The folders the package makes are 755 whatever the builder's umask: with 077 they would
# lock everyone but root out of /usr/share/razg.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian ships programs without their symbols; the build keeps them for debugging.
set(CPACK_STRIP_FILES ON)
# The window is laid out for Liberation Sans's metrics, and speaks Russian down to Qt's
# own buttons and boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)

# What `cmake --install` and the Debian package put on a system: the program, its desktop
# entry, its AppStream metadata and its icons.
install(TARGETS razg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/${RAZG_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${RAZG_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/razg.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${RAZG_APP_ID}.svg)
install(FILES desktop/razg.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${RAZG_APP_ID}.png)
foreach(size 16 48 64 128)
    install(FILES desktop/razg-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${RAZG_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME razg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "razg developers")
set(CPACK_PACKAGE_CONTACT "razg developers <razg@razg.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "razg tells you the reference clock, memory setting and timings and HyperTransport multiplier "
    "to set for a wanted overclock, with the clocks, voltage and cooling advice and rating that follow.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out for this font's metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
include(CPack)

# razg_man_page(SOURCE): a man page whose @PROJECT_VERSION@ is filled in at configure
# time, compressed as Debian wants (gzip -9n, no name or time stamp) and installed in man1.
function(razg_man_page source)
    get_filename_component(name "${source}" NAME)
    set(configured "${CMAKE_BINARY_DIR}/man/${name}")
    configure_file("${source}" "${configured}" @ONLY)
    add_custom_command(OUTPUT "${configured}.gz"
                       COMMAND gzip -9nc "${configured}" > "${configured}.gz"
                       DEPENDS "${configured}"
                       VERBATIM)
    add_custom_target("man_${name}" ALL DEPENDS "${configured}.gz")
    install(FILES "${configured}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# razg_man_page(SOURCE): a man page whose @PROJECT_VERSION@ is filled in at configure
# time, compressed as Debian wants (gzip -9n, no name or time stamp) and installed in man1.
# @RAZG_INSTALLED_PAGE@ is where the offline page is installed: the build's copy names the
# place under this build's prefix, and the installed copy the place under the prefix it is
# installed to, which cpack's packages take as /usr and `cmake --install --prefix` as given.
set(RAZG_PAGE_DESTINATION ${CMAKE_INSTALL_DATADIR}/razg)
function(razg_man_page source)
    get_filename_component(name "${source}" NAME)
    set(configured "${CMAKE_BINARY_DIR}/man/${name}")
    set(RAZG_INSTALLED_PAGE "${CMAKE_INSTALL_PREFIX}/${RAZG_PAGE_DESTINATION}/razg.html")
    configure_file("${source}" "${configured}" @ONLY)
    add_custom_command(OUTPUT "${configured}.gz"
                       COMMAND gzip -9nc "${configured}" > "${configured}.gz"
                       DEPENDS "${configured}"
                       VERBATIM)
    add_custom_target("man_${name}" ALL DEPENDS "${configured}.gz")
    set(installed "${CMAKE_BINARY_DIR}/man/installed/${name}")
    install(CODE "
        file(READ \"${configured}\" text)
        string(REPLACE \"${RAZG_INSTALLED_PAGE}\" \"\${CMAKE_INSTALL_PREFIX}/${RAZG_PAGE_DESTINATION}/razg.html\"
               text \"\${text}\")
        file(WRITE \"${installed}\" \"\${text}\")
        execute_process(COMMAND gzip -9nc \"${installed}\" OUTPUT_FILE \"${installed}.gz\" COMMAND_ERROR_IS_FATAL ANY)
        file(INSTALL \"${installed}.gz\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")")
endfunction()

# Build every target the way Debian builds its packages: stack protector, fortified libc
# calls, position-independent executables, full RELRO with immediate binding, and a
# non-executable stack.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
# Fortification needs the optimiser; a Debug build would only warn about it.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
if(WIN32)
    # mingw-w64 keeps the stack protector's and fortification's checks in libssp, which the
    # linker only pulls in when told, and links statically. RELRO and the rest are ELF's: a
    # PE file gets address randomisation and no-execute data instead (XP SP3 knows the
    # latter; later Windows both).
    add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--nxcompat)
else()
    add_link_options(LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack)
endif()

# Cross-building for Windows with Debian's mingw-w64: 32-bit x86 with the win32 thread model,
# the one pairing whose programs load on every Windows from XP SP3 on (the posix model's
# thread library asks for functions XP lacks). Everything is linked in: no DLL travels with
# the programs. The tests run under wine.
#
# cmake/mingw-w64-x86_64.cmake sets the triplet first and includes this file: the same
# sources built for x86_64, to test them under 64-bit wine where a machine runs no 32-bit code.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT RAZG_MINGW_TRIPLET)
    set(RAZG_MINGW_TRIPLET i686-w64-mingw32)
endif()
if(RAZG_MINGW_TRIPLET MATCHES "^x86_64")
    set(CMAKE_SYSTEM_PROCESSOR AMD64)
    # XP x64 and Server 2003 are 5.2, the first 64-bit Windows.
    set(razg_windows_minor 2)
    set(razg_wine_names wine64)
else()
    set(CMAKE_SYSTEM_PROCESSOR x86)
    set(razg_windows_minor 1)
    set(razg_wine_names wine)
endif()

set(CMAKE_C_COMPILER ${RAZG_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${RAZG_MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${RAZG_MINGW_TRIPLET}-windres)

# Only the target's own files; never the build machine's Linux libraries.
set(CMAKE_FIND_ROOT_PATH /usr/${RAZG_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Which Windows headers the sources see is up to cmake/CrossBuild.cmake, which knows the
# compiler's version. The programs have one thread: their function-local statics need no
# lock, which GCC 13's runtime would take with Vista's condition variables. The executables
# say they need Windows 5.1 (XP; 5.2 for x86_64), not binutils' default.
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE -DNOMINMAX -fno-threadsafe-statics")
# The programs travel alone, to old machines too: small above all, every library they link
# with them, while the calculation is too quick for speed to tell. A cache entry, since
# CMake's GCC defaults would append -O3 to an _INIT value.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "Release flags: for size")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -Wl,--major-os-version,5 -Wl,--minor-os-version,${razg_windows_minor} -Wl,--major-subsystem-version,5 -Wl,--minor-subsystem-version,${razg_windows_minor}")

# The 64-bit loader by its own name: where 32-bit code cannot run, Debian's `wine` script
# would still pick the 32-bit one.
find_program(RAZG_WINE NAMES ${razg_wine_names} PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(RAZG_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${RAZG_WINE})
endif()

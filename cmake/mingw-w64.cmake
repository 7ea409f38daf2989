# Cross-building for Windows with Debian's mingw-w64: 32-bit x86 with the win32 thread model,
# the one pairing whose programs load on every Windows from XP SP3 on (the posix model's
# thread library asks for functions XP lacks). Everything is linked in: no DLL travels with
# the programs. The tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(RAZG_MINGW_TRIPLET i686-w64-mingw32)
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
# say they need Windows 5.1 (XP), not binutils' default.
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE -DNOMINMAX -fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -Wl,--major-os-version,5 -Wl,--minor-os-version,1 -Wl,--major-subsystem-version,5 -Wl,--minor-subsystem-version,1")

find_program(RAZG_WINE NAMES wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(RAZG_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${RAZG_WINE})
endif()

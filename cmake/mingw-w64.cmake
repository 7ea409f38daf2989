# Cross-building for Windows x64 with Debian's mingw-w64 (posix threads, which Qt needs for
# std::thread and std::mutex).  The tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RAZG_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RAZG_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RAZG_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RAZG_MINGW_TRIPLET}-windres)

# Only the target's own files and whatever is named by CMAKE_PREFIX_PATH (Qt for Windows);
# never the build machine's Linux libraries.
set(CMAKE_FIND_ROOT_PATH /usr/${RAZG_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(RAZG_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(RAZG_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${RAZG_WINE})
endif()

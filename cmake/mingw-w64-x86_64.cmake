# The Windows sources built for x86_64, for testing under 64-bit wine on a machine that runs
# no 32-bit code. Not a release: the release is cmake/mingw-w64.cmake's i686 build.
set(RAZG_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

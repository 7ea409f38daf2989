#!/usr/bin/env bats
# shellcheck disable=SC2154  # use_copy (stand_ins.bash) sets tree; bats's run sets output
# tools/windows.sh, the Windows release, with the real CMake.

setup() {
    load stand_ins
    use_copy CMakeLists.txt cmake calc system table front win32 razg/razg.ui desktop packaging LICENSE
}

@test "no cross compiler: configuring names it, and the run stops there" {
    hide apt-get dpkg-query dpkg sudo i686-w64-mingw32-g++-win32 i686-w64-mingw32-gcc-win32
    run "${tree}/tools/windows.sh"
    failed_in "Windows configure" 'cmake -S' 1
    [[ ${output} == *i686-w64-mingw32-g++-win32* ]]
    [[ -z $(find "${tree}" -name "razg-*.zip") ]]
}

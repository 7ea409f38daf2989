#!/usr/bin/env bats
# shellcheck disable=SC2016,SC2154  # stand-ins' bodies expand when they run; use_copy (stand_ins.bash) sets tree, bin and calls; bats's run sets output
# tools/windows.sh, the Windows release, with the real CMake.

setup() {
    load stand_ins
    use_copy CMakeLists.txt CMakePresets.json cmake calc texts system table front win32 form desktop packaging LICENSE
    # Debian 12 builds the release itself; Debian 13 hands it to a root (release.bats).
    on_debian bookworm
}

@test "no cross compiler: configuring names it, and the run stops there" {
    hide apt-get dpkg-query dpkg sudo i686-w64-mingw32-g++-win32 i686-w64-mingw32-gcc-win32
    run "${tree}/tools/windows.sh"
    failed_in "Windows configure" 'cmake -S' 1
    [[ ${output} == *i686-w64-mingw32-g++-win32* ]]
    [[ -z $(find "${tree}" -name "razg-*.zip") ]]
}

# The tests' wine is picked before anything is built: the 32-bit loader is tried, as this
# kernel's refuses it when it runs no 32-bit programs.
# Nothing gets built here: CMake stands in, failing to configure.
no_32_bit_programs() {
    hide apt-get dpkg-query dpkg sudo
    failing cmake 1 "CMAKE_CXX_COMPILER not set"
    failing ld-linux.so.2 126 "cannot execute binary file: Exec format error"
}

@test "a machine that runs no 32-bit programs: the x86_64 path, and why, in one line" {
    no_32_bit_programs
    stand_in wine64 'echo "wine-10.0 (Debian 10.0~repack-6)"'
    run env RAZG_LOADER32="${bin}/ld-linux.so.2" RAZG_WINE64="${bin}/wine64" "${tree}/tools/windows.sh" -test
    failed_in "Windows configure" 'cmake -S' 1
    [[ $(grep -c "runs no 32-bit programs" <<<"${output}") -eq 1 ]]
    local said
    said=$(grep "runs no 32-bit programs" <<<"${output}")
    [[ ${said} == *"Exec format error, exit 126"* ]]
    [[ ${said} == *"x86_64"*"64-bit wine (wine-10.0"* ]]
    [[ ${output} != *"i686 release is tested under 32-bit wine"* ]]
}

@test "neither 32-bit programs nor a 64-bit wine: the step fails with one line naming both" {
    no_32_bit_programs
    run env RAZG_LOADER32="${bin}/ld-linux.so.2" RAZG_WINE64="${bin}/no-such-wine64" "${tree}/tools/windows.sh" -test
    [[ ${status} -eq 1 ]]
    [[ $(grep -c "neither wine runs here" <<<"${output}") -eq 1 ]]
    [[ ${output} == *"Exec format error, exit 126"*"no-such-wine64"*"exit 127"* ]]
    not_called cmake
}

@test "a machine that runs 32-bit programs: the i686 path, as before" {
    hide apt-get dpkg-query dpkg sudo
    failing cmake 1 "CMAKE_CXX_COMPILER not set"
    stand_in ld-linux.so.2 'echo "ld.so (Debian GLIBC 2.36) stable release version 2.36."'
    run env RAZG_LOADER32="${bin}/ld-linux.so.2" RAZG_WINE64="${bin}/no-such-wine64" "${tree}/tools/windows.sh" -test
    failed_in "Windows configure" 'cmake -S' 1
    [[ ${output} == *"32-bit programs run here"*"i686 release is tested under 32-bit wine"* ]]
    [[ ${output} != *"x86_64"* ]]
}

@test "a fresh machine that runs no 32-bit programs: its 64-bit wine is installed before it is tried" {
    no_32_bit_programs
    stand_in dpkg-query 'exit 1'  # knows no package
    stand_in apt-get
    stand_in sudo 'exec "$@"'
    run env RAZG_LOADER32="${bin}/ld-linux.so.2" RAZG_WINE64="${bin}/no-such-wine64" "${tree}/tools/windows.sh" -test
    [[ ${status} -eq 1 ]]
    grep -q "^apt-get install .*wine64" "${calls}"
    [[ ${output} == *"neither wine runs here"* ]]
}

#!/usr/bin/env bats
# shellcheck disable=SC2016,SC2154  # stand-ins' bodies expand when they run; use_copy (stand_ins.bash) sets tree and calls
# tools/web.sh, the offline page alone, with the real CMake and Clang.

setup() {
    load stand_ins
    use_copy CMakeLists.txt CMakePresets.json cmake calc texts web form
    command -v clang++ >/dev/null || skip "no clang++: the page is not built here"
}

@test "no C library for wasm32: configuring says what is missing, and the run stops there" {
    hide apt-get dpkg-query sudo
    # Clang as it is on a system without wasi-libc: its sysroot is empty.
    mkdir -p "${BATS_TEST_TMPDIR}/empty"
    stand_in clang++ "exec $(command -v clang++) \"\$@\" --sysroot=${BATS_TEST_TMPDIR}/empty"
    stand_in clang "exec $(command -v clang) \"\$@\" --sysroot=${BATS_TEST_TMPDIR}/empty"
    run "${tree}/tools/web.sh"
    failed_in configure 'cmake -S' 1
    [[ ${output} == *wasi-libc* ]]
}

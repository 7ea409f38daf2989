#!/usr/bin/env bats
# shellcheck disable=SC2016,SC2154  # stand-ins' bodies expand when they run; use_copy (stand_ins.bash) sets tree and calls
# razg.sh: what it does with no verb or a wrong one, and when a tool it runs fails.

setup() {
    load stand_ins
    use_copy
    stand_in apt-get
    stand_in sudo 'exec "$@"'
}

@test "no verb or an unknown one: says which, shows the usage, exits 2, installs nothing" {
    run "${tree}/razg.sh"
    [[ ${status} -eq 2 ]]
    [[ ${lines[0]} == "razg.sh: no verb given" ]]
    [[ ${output} == *"usage: ./razg.sh VERB"* ]]

    run "${tree}/razg.sh" frobnicate --fix
    [[ ${status} -eq 2 ]]
    [[ ${lines[0]} == "razg.sh: unknown verb: frobnicate" ]]
    [[ ${output} == *"usage: ./razg.sh VERB"* ]]

    not_called apt-get
}

@test "apt-get failing: the packages step stops the build and names apt-get" {
    stand_in dpkg-query 'exit 1'  # knows no package
    failing apt-get 100 "Could not get lock /var/lib/apt/lists/lock"
    stand_in cmake
    run "${tree}/razg.sh" table --percent 30
    failed_in packages '"${sudo[@]}" apt-get update' 100
    not_called cmake
}

@test "without apt-get: says so once and goes on to CMake, whose failure to configure stops it" {
    hide apt-get dpkg-query sudo
    failing cmake 1 "Could not find a package configuration file provided by \"Qt6\""
    stand_in ctest
    run "${tree}/razg.sh" test
    failed_in configure 'cmake -S' 1
    [[ $(grep -c "cannot install packages" <<<"${output}") -eq 1 ]]
    [[ ${output} == *"Qt >= 6.4"* ]]
    not_called ctest
}

@test "format where git cannot list the files: stops there instead of checking none" {
    dpkg_knows_all
    failing git 128 "not a git repository"
    stand_in clang-format
    stand_in shellcheck
    run "${tree}/razg.sh" format
    [[ ${status} -ne 0 ]]
    [[ ${output} == *"'git ls-files"*"failed with exit status 128 "* ]]
    not_called clang-format
    not_called shellcheck
}

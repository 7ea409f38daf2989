#!/usr/bin/env bats
# shellcheck disable=SC2016,SC2154  # stand-ins' bodies expand when they run; use_copy (stand_ins.bash) sets tree, bin and calls; bats's run sets status and output
# tools/fuzz.sh with stand-ins for the build and for the fuzz targets: each target is named with
# what it found, a target that found something fails the run and keeps its input, and a wrong
# number of seconds is refused before anything is built.

# a_target NAME BODY: build-fuzz/bin/NAME, a stand-in libFuzzer program: it takes libFuzzer's
# options, writes what BODY says, and leaves any input it "found" where -artifact_prefix says.
a_target() {
    mkdir -p "${tree}/build-fuzz/bin" "${tree}/fuzz/corpus/$1"
    cat >"${tree}/build-fuzz/bin/$1" <<SCRIPT
#!/bin/bash
echo "$1 \$*" >>"${calls}"
for option; do [[ \$option == -artifact_prefix=* ]] && prefix=\${option#*=}; done
$2
SCRIPT
    chmod +x "${tree}/build-fuzz/bin/$1"
}

setup() {
    load stand_ins
    use_copy CMakeLists.txt
    dpkg_knows_all
    stand_in cmake
    a_target quiet_fuzz 'echo "#4096 DONE cov: 12 ft: 30 corp: 17/200b"; echo "stat::number_of_executed_units: 4096"'
    a_target crashing_fuzz 'printf 7351 >"${prefix}crash-1"
echo "==12==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1"
echo "artifact_prefix=${prefix}; Test unit written to ${prefix}crash-1"
exit 1'
}

@test "each target is named with what it found; one that crashed fails the run and keeps its input" {
    run "${tree}/tools/fuzz.sh" 3
    [[ ${status} -eq 1 ]]
    [[ ${output} == *"quiet_fuzz: nothing found in "*" s (4096 runs, corp: 17 inputs)"* ]]
    [[ ${output} == *"crashing_fuzz: FOUND after "*" s: ERROR: AddressSanitizer: heap-buffer-overflow"*"the input, 7 3 5 1, is ${tree}/build-fuzz/runs/crashing_fuzz/found/crash-1"* ]]
    [[ ${output} == *"1 of 2 fuzz targets found a fault"* ]]
    # Each ran for the seconds given, from its seeds, writing only its own corpus.
    grep -q "^quiet_fuzz -max_total_time=3 .* ${tree}/build-fuzz/runs/quiet_fuzz/corpus fuzz/corpus/quiet_fuzz$" "${calls}"
}

@test "targets that find nothing pass the run" {
    rm "${tree}/build-fuzz/bin/crashing_fuzz"
    run "${tree}/tools/fuzz.sh"
    [[ ${status} -eq 0 ]]
    [[ ${output} == *"found nothing in 30 s each"* ]]
}

@test "seconds that are no whole number are refused before anything is built" {
    for seconds in 0 -5 1.5 ten; do
        run "${tree}/tools/fuzz.sh" "${seconds}"
        [[ ${status} -eq 1 ]]
        [[ ${output} == *"not '${seconds}'"* ]]
    done
    not_called cmake
    not_called quiet_fuzz
}

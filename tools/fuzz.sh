#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# The fuzz targets (fuzz/), built by the fuzz preset (Clang: libFuzzer, AddressSanitizer,
# UBSan) in build-fuzz/, each run for SECONDS, 30 by default, from its seed corpus and with
# its dictionary, as many at once as there are jobs. One line names each target and what it
# found; the run fails when one crashed, broke a property, hung or ran out of memory, and
# keeps the input that did it in build-fuzz/runs/TARGET/found/.
#
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds=${1:-30}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || die "fuzz takes how many seconds each target runs, e.g. 30, not '$seconds'"

step packages install_missing "${build_packages[@]}" "${clang_packages[@]}"
cd "$razg_root"
step configure configure fuzz
step build cmake --build --preset fuzz --parallel "$razg_jobs"

bin=$razg_root/build-fuzz/bin
runs=$razg_root/build-fuzz/runs
listed=$(cd "$bin" && ls -- *_fuzz)
mapfile -t targets <<<"$listed"

# fuzz_one TARGET: TARGET's run into runs/TARGET/: its log, and "STATUS MILLISECONDS" in took.
# Its corpus grows there from run to run; the seeds in fuzz/corpus/ are read, never written.
fuzz_one() {
    local target=$1 dir=$runs/$1 dictionary=() start status=0
    rm -rf "$dir/found"
    mkdir -p "$dir/found" "$dir/corpus"
    [[ -f fuzz/$target.dict ]] && dictionary=("-dict=fuzz/$target.dict")
    start=${EPOCHREALTIME/./}
    # libFuzzer stops itself; the outer limit is for a run that would not.
    timeout --kill-after=10 $((seconds + 120)) "$bin/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/found/" "${dictionary[@]}" \
        "$dir/corpus" "fuzz/corpus/$target" >"$dir/log" 2>&1 || status=$?
    echo "$status $(((${EPOCHREALTIME/./} - start) / 1000))" >"$dir/took"
}

# report TARGET: one line on what TARGET's run found.
report() {
    local target=$1 dir=$runs/$1 status took runs corpus what input shown
    read -r status took <"$dir/took"
    took=$(printf '%d.%d' $((took / 1000)) $((took % 1000 / 100)))
    if [[ $status -eq 0 ]]; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
        corpus=$(grep -o 'corp: [0-9]*' "$dir/log" | tail -n 1)
        echo "$target: nothing found in $took s (${runs:-?} runs, ${corpus:-corp: ?} inputs)"
        return 0
    fi
    what=$(grep -m 1 -E 'property broken|ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error|deadly signal|timeout after|out-of-memory' "$dir/log") ||
        what="exit status $status"
    what=${what#==*==}
    input=$(find "$dir/found" -type f -print -quit)
    if [[ -n $input ]]; then
        shown=$(od -An -c -w100000 -N 80 -- "$input" | tr -s ' ')
        echo "$target: FOUND after $took s: $what; the input, ${shown# }, is $input" \
            "(build-fuzz/bin/$target replays it; kept in fuzz/regressions/$target/, it becomes a test)"
    else
        echo "$target: FOUND after $took s: $what; see $dir/log"
    fi
}

say "${#targets[@]} targets, $seconds s each, up to $razg_jobs at once: ${targets[*]}"
running=0
for target in "${targets[@]}"; do
    if [[ $running -ge $razg_jobs ]]; then
        wait -n
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
wait

found=0
for target in "${targets[@]}"; do
    report "$target"
    read -r status _ <"$runs/$target/took"
    [[ $status -eq 0 ]] || found=$((found + 1))
done
[[ $found -eq 0 ]] || die "$found of ${#targets[@]} fuzz targets found a fault"
say "the fuzz targets found nothing in $seconds s each"

#!/usr/bin/env bash
# Runs razg-table as a user would and compares what it prints, byte for byte, with the
# files in testdata/. With --update it writes them instead.
# Usage: golden_test.sh RAZG_TABLE TESTDATA_DIR [--update]
set -u
exe=$1 data=$2 update=${3:-}
failures=0

# name | arguments
cases=(
    "defaults.txt|"
    "defaults.csv|--format csv"
    "defaults.json|--format json"
    "one-percent-4x.txt|--board 4x --percent 42 --stock 2200 --cache 1024"
    "into-unreal.txt|--from 130 --to 150 --step 2 --stock 2800"
    "into-unreal.json|--from 138 --to 142 --format json"
    "no-rating.csv|--cache 768 --from 95 --to 105 --format csv"
    "no-rating.txt|--cache 768 --from 95 --to 105"
    # The same in English: the headers, units and advice change; JSON's keys do not.
    "en/defaults.txt|--lang en"
    "en/defaults.csv|--format csv --lang en"
    "en/defaults.json|--format json --lang en"
    "en/into-unreal.txt|--from 130 --to 150 --step 2 --stock 2800 --lang en"
    "en/no-rating.csv|--cache 768 --from 95 --to 105 --format csv --lang en"
)

# A Windows build runs through wine (RAZG_RUN), and its text tables end their lines as
# Windows text files do; CSV and JSON are the same bytes everywhere.
run=(${RAZG_RUN:+"$RAZG_RUN"} "$exe")
expected() {
    if [[ -n ${RAZG_RUN:-} && $1 == *.txt ]]; then sed 's/$/\r/' "$data/$1"; else cat "$data/$1"; fi
}

for entry in "${cases[@]}"; do
    name=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    if [[ $update == --update ]]; then
        "${run[@]}" "${args[@]}" >"$data/$name"
        continue
    fi
    if ! "${run[@]}" "${args[@]}" | cmp -s - <(expected "$name"); then
        echo "FAIL $name: razg-table ${args[*]} differs from testdata/$name"
        "${run[@]}" "${args[@]}" | diff <(expected "$name") - | head -n 10
        failures=$((failures + 1))
    fi
done
[[ $update == --update ]] && exit 0
echo "$((${#cases[@]} - failures)) passed, $failures failed"
exit $((failures > 0))

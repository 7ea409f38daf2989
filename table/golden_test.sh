#!/usr/bin/env bash
# Runs razg-table as a user would and compares what it prints, byte for byte, with the
# files in testdata/. With --update it rewrites those that differ instead, and says which.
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
    # And in Ukrainian.
    "uk/defaults.txt|--lang uk"
    "uk/defaults.csv|--format csv --lang uk"
    "uk/defaults.json|--format json --lang uk"
    "uk/one-percent-4x.txt|--board 4x --percent 42 --stock 2200 --cache 1024 --lang uk"
    "uk/into-unreal.txt|--from 130 --to 150 --step 2 --stock 2800 --lang uk"
    "uk/no-rating.csv|--cache 768 --from 95 --to 105 --format csv --lang uk"
)

# A Windows build runs through wine (RAZG_RUN), and its text tables end their lines as
# Windows text files do; CSV and JSON are the same bytes everywhere.
run=(${RAZG_RUN:+"$RAZG_RUN"} "$exe")
expected() {
    if [[ -n ${RAZG_RUN:-} && $1 == *.txt ]]; then sed 's/$/\r/' "$data/$1"; else cat "$data/$1"; fi
}

# What the program prints, as a file of testdata/ holds it: with Unix line ends.
printed() {
    if [[ -n ${RAZG_RUN:-} && $1 == *.txt ]]; then "${run[@]}" "${@:2}" | sed 's/\r$//'; else "${run[@]}" "${@:2}"; fi
}

rewritten=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    if [[ $update == --update ]]; then
        # A file that already holds the output is left as it is, its time too.
        new=$(mktemp)
        printed "$name" "${args[@]}" >"$new"
        if cmp -s "$new" "$data/$name"; then
            rm "$new"
            continue
        fi
        mkdir -p "$(dirname "$data/$name")"
        mv "$new" "$data/$name"
        echo "rewrote testdata/$name: razg-table ${args[*]}"
        rewritten=$((rewritten + 1))
        continue
    fi
    if ! "${run[@]}" "${args[@]}" | cmp -s - <(expected "$name"); then
        echo "FAIL $name: razg-table ${args[*]} differs from testdata/$name"
        "${run[@]}" "${args[@]}" | diff <(expected "$name") - | head -n 10
        failures=$((failures + 1))
    fi
done
if [[ $update == --update ]]; then
    echo "$rewritten of ${#cases[@]} rewritten, $((${#cases[@]} - rewritten)) already as razg-table prints them"
    exit 0
fi
echo "$((${#cases[@]} - failures)) passed, $failures failed"
exit $((failures > 0))

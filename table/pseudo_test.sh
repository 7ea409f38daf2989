#!/usr/bin/env bash
# razg-table in the test-only pseudo-language: every header, unit and advice is marked with
# ⟦ ⟧, so a word not taken from the catalogue stands out; a cell of digits alone is a figure.
# Usage: pseudo_test.sh RAZG_TABLE
set -u
exe=$1
failures=0
while IFS= read -r cell; do
    [[ $cell =~ ^[0-9-]*$ || $cell == *⟦* ]] && continue
    echo "FAIL not from the catalogue: '$cell'"
    failures=$((failures + 1))
done < <("$exe" --lang qps --from 28 --to 142 --step 38 --stock 2800 --format csv | tr -d '\r' |
    /usr/bin/python3 -c 'import csv, sys; [print(c) for row in csv.reader(sys.stdin) for c in row]')
echo "$failures cells not from the catalogue"
exit $((failures > 0))

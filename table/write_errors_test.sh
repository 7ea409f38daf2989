#!/usr/bin/env bash
# razg-table as a script sees it when its output cannot be written: a full disk or a closed
# standard output is one line on stderr naming the program and the reason, and a non-zero
# status, whatever it was printing; a reader that stops early is no error worth a line.
# Usage: write_errors_test.sh RAZG_TABLE
set -u
exe=$1
failures=0 checks=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# expect_one_line WHAT REASON STATUS: the run failed with one line on stderr that names the reason.
expect_one_line() {
    local what=$1 reason=$2 status=$3
    checks=$((checks + 1))
    local lines
    lines=$(wc -l <"$err")
    if ((status == 0)); then
        fail "$what: exit status 0"
    elif ((lines != 1)); then
        fail "$what: $lines lines on stderr: $(cat "$err")"
    elif ! grep -q "^razg-table: .*$reason" "$err"; then
        fail "$what: stderr is '$(cat "$err")', not razg-table: ... $reason"
    fi
}

for args in "" "--format csv" "--format json" "--help" "--version"; do
    read -r -a argv <<<"$args"
    "$exe" "${argv[@]}" >/dev/full 2>"$err"
    expect_one_line "razg-table $args >/dev/full" "No space left on device" $?
    "$exe" "${argv[@]}" >&- 2>"$err"
    expect_one_line "razg-table $args >&-" "Bad file descriptor" $?
done

# A broken pipe: killed by SIGPIPE as usual, or, where SIGPIPE is ignored, a failure without a word.
checks=$((checks + 1))
"$exe" --to 99999 2>"$err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[[ -s $err ]] && fail "broken pipe: stderr '$(cat "$err")'"
((status == 0)) && fail "broken pipe: exit status 0"
checks=$((checks + 1))
(trap '' PIPE && exec "$exe" --to 99999 2>"$err") | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[[ -s $err ]] && fail "broken pipe, SIGPIPE ignored: stderr '$(cat "$err")'"
((status == 0)) && fail "broken pipe, SIGPIPE ignored: exit status 0"

echo "$((checks - failures)) passed, $failures failed"
exit $((failures > 0))

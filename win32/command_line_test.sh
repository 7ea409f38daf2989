#!/usr/bin/env bash
# razg.exe's command line from a console or a redirection: --help and --version are answered
# there with 0, anything else is refused with a reason and 2, and no window opens for them.
# Usage: command_line_test.sh RAZG.EXE VERSION   (RAZG_RUN: what runs a Windows program, e.g. wine)
set -uo pipefail
razg=$1 version=$2
run=${RAZG_RUN:-}
passed=0 failed=0

check() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4 out err status
    shift 4
    out=$(${run:+"$run"} "$razg" "$@" 2>/tmp/razg-cli-err.$$ | tr -d '\r')
    status=${PIPESTATUS[0]}
    err=$(tr -d '\r' </tmp/razg-cli-err.$$)
    rm -f /tmp/razg-cli-err.$$
    if [[ $status -eq $want_status && $out == *"$want_out"* && $err == *"$want_err"* ]]; then
        passed=$((passed + 1))
        echo "ok - $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name: exit $status (want $want_status), out '$out', err '$err'"
    fi
}

check "--version" 0 "razg $version" "" --version
check "-v" 0 "razg $version" "" -v
check "--help" 0 "Usage: razg [options]" "" --help
check "--help names --version" 0 "--version" "" --help
check "an unknown option" 2 "" "razg: unknown option '--bogus'" --bogus
check "an argument" 2 "" "razg: unexpected argument 'file.txt'" file.txt
check "an unknown option after a known one" 2 "" "unknown option '--x'" --help --x
check "--help names --lang" 0 "--lang <LANG>" "" --help
# The refusal of a language razg lacks names every code it has, in texts/LINGUAS' order; qaa
# is a private-use code, which no catalogue will ever be named.
mapfile -t codes < <(grep '^[a-z]' "$(dirname "${BASH_SOURCE[0]}")/../texts/LINGUAS")
listed=${codes[0]}
for ((i = 1; i < ${#codes[@]}; i++)); do
    if ((i + 1 < ${#codes[@]})); then listed+=", ${codes[i]}"; else listed+=" or ${codes[i]}"; fi
done
check "--help names every language" 0 "$listed" "" --help
check "a language razg lacks" 2 "" "razg: --lang takes $listed, not 'qaa'" --lang qaa
check "--lang without a language" 2 "" "razg: --lang takes $listed, not ''" --lang
check "--lang= with a language razg lacks" 2 "" "not 'english'" --lang=english
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

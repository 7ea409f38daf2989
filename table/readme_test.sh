#!/usr/bin/env bash
# The README's razg-table example is true: its first `./razg.sh table ...` command, run here,
# prints exactly the block shown after it.
# Usage: readme_test.sh RAZG_TABLE README
set -uo pipefail
exe=$1 readme=$2

command='' expected='' state=find
while IFS= read -r line; do
    case $state in
    find) [[ $line == './razg.sh table '* ]] && command=${line#./razg.sh table } state=end-of-command ;;
    end-of-command) [[ $line == '```' ]] && state=output-start ;;
    output-start)
        [[ $line == '```' ]] && state=output
        [[ -n $line && $line != '```' ]] && break  # the command's block is not followed by its output
        ;;
    output)
        [[ $line == '```' ]] && state='done' && break
        expected+=$line$'\n'
        ;;
    esac
done <"$readme"

if [[ $state != 'done' || -z $command || -z $expected ]]; then
    echo "FAIL: no './razg.sh table ...' command followed by its output block in $readme"
    exit 1
fi
read -r -a args <<<"$command"
# The dot keeps the output's last line breaks, which $(...) would strip.
# A Windows build runs through wine (RAZG_RUN) and ends its lines with CRLF.
run=(${RAZG_RUN:+"$RAZG_RUN"} "$exe")
if ! actual=$("${run[@]}" "${args[@]}" | tr -d '\r' && echo .); then
    echo "FAIL: razg-table $command failed"
    exit 1
fi
actual=${actual%.}
if [[ $actual != "$expected" ]]; then
    echo "FAIL: razg-table $command prints something else than the README shows:"
    diff <(printf '%s' "$expected") <(printf '%s' "$actual")
    exit 1
fi
echo "README example: razg-table $command prints what the README shows"

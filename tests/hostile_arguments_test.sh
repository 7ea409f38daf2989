#!/usr/bin/env bash
# One table of hostile arguments for every program: an escape sequence, CR and LF, bytes that
# are not UTF-8, an argument of 100 KB, an empty --lang and locales where --lang takes a code.
# Each is refused with exit code 2 and one line "PROGRAM: REASON", the word quoted as one
# shell word, with a display and without one (no DISPLAY, WAYLAND_DISPLAY or
# QT_QPA_PLATFORM). The reason expected is refusal_probe's, which makes it with the programs'
# own functions from the catalogue, and reads the word as the programs do.
# Usage: hostile_arguments_test.sh PROGRAM REFUSAL_PROBE
#   RAZG_RUN: what runs a Windows program (wine); RAZG_LONG_ARGUMENT: the long argument's
#   length in bytes (102400; a Windows command line holds 32767 characters at most).
set -uo pipefail
program=$1 probe=$2
run=(${RAZG_RUN:+"$RAZG_RUN"})
name=${program##*/}
name=${name%.exe}
passed=0 failed=0

long=$(head -c "${RAZG_LONG_ARGUMENT:-102400}" /dev/zero | tr '\0' 9)

# no_display COMMAND...: COMMAND without any display, nor a platform plugin named.
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
# a_display COMMAND...: COMMAND with the display there is, else Qt's offscreen one.
a_display() {
    if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
        "$@"
    else
        env QT_QPA_PLATFORM=offscreen "$@"
    fi
}

# refused KIND WORD ARGUMENT...: the program, given the ARGUMENTs, refuses WORD for the
# reason KIND names (refusal_probe's), with a display and without.
refused() {
    local kind=$1 word=$2 shown reason display err status out line why
    shift 2
    shown=$(printf '%q ' "$@")
    shown=${shown:0:60}
    reason=$("${run[@]}" "$probe" "$kind" "$word" | sed 's/\r$//')
    if [[ -z $reason ]]; then
        failed=$((failed + 1))
        echo "FAIL $shown: refusal_probe gave no reason"
        return
    fi
    for display in a_display no_display; do
        err=$("$display" "${run[@]}" "$program" "$@" 2>&1 >/dev/null | sed 's/\r$//')
        status=${PIPESTATUS[0]}
        out=$("$display" "${run[@]}" "$program" "$@" 2>/dev/null)
        line=$(grep -m1 "^$name: " <<<"$err")
        why=()
        [[ $status -eq 2 ]] || why+=("exit $status, not 2")
        [[ $line == "$name: $reason"* ]] || why+=("said '$line', not '$name: $reason'")
        [[ $err != *[$'\x01'-$'\x09\x0b'-$'\x1f\x7f']* ]] || why+=("a control character reached the terminal")
        [[ ${#err} -lt 1000 ]] || why+=("${#err} bytes on stderr")
        [[ -z $out ]] || why+=("printed '${out:0:60}' on stdout")
        if [[ ${#why[@]} -eq 0 ]]; then
            passed=$((passed + 1))
            echo "ok - $shown($display): $line"
        else
            failed=$((failed + 1))
            echo "FAIL $shown($display): ${why[*]}"
        fi
    done
}

refused lang $'\e[2J' --lang $'\e[2J'
refused unexpected-argument $'\e]0;title\a' $'\e]0;title\a'
refused unknown-option --$'\e[31m' --$'\e[31m'
refused unexpected-argument $'3\r\n0' $'3\r\n0'
refused lang $'en\r\n' --lang $'en\r\n'
refused unexpected-argument $'\xff\xfe' $'\xff\xfe'
refused lang $'\xc3\x28' --lang=$'\xc3\x28'
refused unexpected-argument "$long" "$long"
refused lang "$long" --lang "$long"
refused lang '' --lang ''
refused lang en_GB --lang en_GB
refused lang ru-RU --lang ru-RU
refused lang ru_RU.UTF-8 --lang=ru_RU.UTF-8
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

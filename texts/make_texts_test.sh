#!/usr/bin/env bash
# make_texts.py refuses a catalogue it cannot turn into C++, and says which entry: one
# without a key, a key twice, a fuzzy or empty text.
# Usage: make_texts_test.sh PYTHON MAKE_TEXTS.PY
set -uo pipefail
python=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

header='msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
'
check() {
    local name=$1 entries=$2 wanted=$3 said status=0
    printf '%s\n%s\n' "$header" "$entries" >"$work/in.po"
    said=$("$python" "$script" "$work/in.po" "$work/out.h" 2>&1) || status=$?
    if [[ $wanted == ok && $status -eq 0 && -s $work/out.h ]] ||
        [[ $wanted != ok && $status -ne 0 && $said == *"$wanted"* ]]; then
        passed=$((passed + 1))
        echo "ok - $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name: exit $status, said: $said"
    fi
    rm -f "$work/out.h"
}

check "a keyed entry" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "МГц"' ok
check "no key" $'msgid "МГц"\nmsgstr "МГц"' 'no key'
check "a key twice" $'msgctxt "unit.mhz"\nmsgid "a"\nmsgstr "a"\n\nmsgctxt "unit.mhz"\nmsgid "b"\nmsgstr "b"' 'unit.mhz'
check "an empty text" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr ""' 'unit.mhz'
check "a fuzzy text" $'#, fuzzy\nmsgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "МГц"' 'unit.mhz'
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

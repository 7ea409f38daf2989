#!/usr/bin/env bash
# make_texts.py refuses catalogues it cannot turn into C++, and says which entry: one
# without a key, a key twice, a fuzzy or empty text; a translation that lacks a key or a
# form text, translates a text that has since changed, or has a key of its own.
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
# The form's model as form/read_form.py writes it; make_texts.py reads its texts alone.
cat >"$work/form.json" <<'JSON'
{"texts": {"form.Form1.windowTitle": "Разгон"}}
JSON
mhz=$'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "МГц"'
title=$'msgctxt "form.Form1.windowTitle"\nmsgid "Разгон"\nmsgstr "Overclock"'

# check NAME RU_ENTRIES EN_ENTRIES WANTED: WANTED is ok, or what the refusal must say. An
# EN_ENTRIES of - leaves the English catalogue out.
check() {
    local name=$1 ru=$2 en=$3 wanted=$4 said status=0 catalogues=("$work/ru.po")
    printf '%s\n%s\n' "$header" "$ru" >"$work/ru.po"
    if [[ $en != - ]]; then
        printf '%s\n%s\n' "$header" "$en" >"$work/en.po"
        catalogues+=("$work/en.po")
    fi
    said=$("$python" "$script" "$work/form.json" "$work/out.h" "${catalogues[@]}" 2>&1) || status=$?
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

check "a keyed entry" "$mhz" - ok
check "no key" $'msgid "МГц"\nmsgstr "МГц"' - 'no key'
check "a key twice" "$mhz"$'\n\nmsgctxt "unit.mhz"\nmsgid "b"\nmsgstr "b"' - 'unit.mhz'
check "an empty text" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr ""' - 'unit.mhz'
check "a fuzzy text" $'#, fuzzy\nmsgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "МГц"' - 'unit.mhz'
check "a translation of every text" "$mhz" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "MHz"\n\n'"$title" ok
check "a translation without a key" "$mhz" "$title" 'en.po:0: no translation of '"'МГц'"': unit.mhz'
check "a translation without a form text" "$mhz" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "MHz"' \
    'form.Form1.windowTitle'
check "a translation of a text since changed" "$mhz" $'msgctxt "unit.mhz"\nmsgid "Мгц"\nmsgstr "MHz"\n\n'"$title" \
    "translates 'Мгц', but the text is now 'МГц': unit.mhz"
check "a translation with a key of its own" "$mhz" "$mhz"$'\n\n'"$title"$'\n\nmsgctxt "unit.ghz"\nmsgid "ГГц"\nmsgstr "GHz"' \
    'unit.ghz'
cat >"$work/form.json" <<'JSON'
{"texts": {"form.Form1.windowTitle": "Разгон", "form.Form1.accessibleName": "Разгон"}}
JSON
check "one form text translated two ways" "$mhz" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "MHz"\n\n'"$title"$'\n\nmsgctxt "form.Form1.accessibleName"\nmsgid "Разгон"\nmsgstr "Overclocking"' \
    'otherwise than form.Form1.windowTitle'
check "a form text in the first catalogue" "$mhz"$'\n\n'"$title" - 'form.Form1.windowTitle is the form'
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

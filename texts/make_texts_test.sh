#!/usr/bin/env bash
# make_texts.py refuses catalogues it cannot turn into C++, and says which entry: one
# without a key, a key twice, a fuzzy or empty text; a translation that lacks a key or a
# form text, translates a text that has since changed, or has a key of its own; a plural
# text with other forms than its catalogue's Plural-Forms says, a Plural-Forms rule that is
# anything but gettext's arithmetic of n, and a translation that drops or adds a {place}. Each
# refusal is one line, FILE:LINE: KEY: RULE; python3-polib is named only when polib is missing.
# Usage: make_texts_test.sh PYTHON MAKE_TEXTS.PY
set -uo pipefail
python=$1 script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0 said=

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

# check NAME RU_ENTRIES EN_ENTRIES WANTED [HEADER]: WANTED is ok, or what the refusal must
# say. An EN_ENTRIES of - leaves the English catalogue out. HEADER is both catalogues' header
# ($header unless given).
check() {
    local name=$1 ru=$2 en=$3 wanted=$4 head=${5:-$header} status=0 catalogues=("$work/ru.po")
    printf '%s\n%s\n' "$head" "$ru" >"$work/ru.po"
    if [[ $en != - ]]; then
        printf '%s\n%s\n' "$head" "$en" >"$work/en.po"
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
check "a translation without a key" "$mhz" "$title" 'en.po:5: unit.mhz: no translation of '"'МГц'"
check "a translation without a form text" "$mhz" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "MHz"' \
    'form.Form1.windowTitle'
check "a translation of a text since changed" "$mhz" $'msgctxt "unit.mhz"\nmsgid "Мгц"\nmsgstr "MHz"\n\n'"$title" \
    "unit.mhz: translates 'Мгц', but the text is now 'МГц'"
check "a translation with a key of its own" "$mhz" "$mhz"$'\n\n'"$title"$'\n\nmsgctxt "unit.ghz"\nmsgid "ГГц"\nmsgstr "GHz"' \
    'unit.ghz'
# Plural texts: as many forms as the catalogue's rule gives, and the same msgids everywhere.
forms() { printf '%s"Plural-Forms: %s\\n"\n' "$header" "$1"; }
two=$(forms 'nplurals=2; plural=(n != 1);')
times=$'msgctxt "page.times"\nmsgid "раз"\nmsgid_plural "раза"\nmsgstr[0] "раз"\nmsgstr[1] "раза"'
english=$'msgctxt "page.times"\nmsgid "раз"\nmsgid_plural "раза"\nmsgstr[0] "time"\nmsgstr[1] "times"'
check "a plural text in each language" "$times" "$english"$'\n\n'"$title" ok "$two"
check "a plural text without Plural-Forms" "$times" - 'ru.po:5: page.times: a plural text in a catalogue without Plural-Forms'
check "a plural text short of a form" "$times" - 'ru.po:5: page.times: not 3 plural forms' \
    "$(forms 'nplurals=3; plural=(n%10==1 ? 0 : n%10>=2 ? 1 : 2);')"
check "an empty plural form" "${times/msgstr\[1\] \"раза\"/msgstr[1] \"\"}" - 'not 2 plural forms' "$two"
check "a fuzzy plural text" $'#, fuzzy\n'"$times" - 'page.times' "$two"
check "a translation of a plural text since changed" "$times" "${english/msgid_plural \"раза\"/msgid_plural \"разы\"}"$'\n\n'"$title" \
    "page.times: translates ('раз', 'разы'), but the text is now ('раз', 'раза')" "$two"
check "a plural text translated in one form" "$times" $'msgctxt "page.times"\nmsgid "раз"\nmsgstr "times"\n\n'"$title" \
    'a plural text in' "$two"
check "one form translated as a plural text" "$mhz" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgid_plural "МГц"\nmsgstr[0] "MHz"\nmsgstr[1] "MHz"\n\n'"$title" \
    'a text of one form in' "$two"
# A rule is compiled into the program: anything but n, numbers, gettext's operators and
# parentheses is refused, on the header's line.
nested=$(printf '(%.0s' {1..3000})n$(printf ')%.0s' {1..3000})
for rule in 'nplurals=2; plural=(n != 1) + abort();' 'nplurals=2; plural=n != 1; exit(1);' \
    'nplurals=2; plural=n != 1 ? 1 : 0 ] [' 'nplurals=2; plural=(n != 1;' 'nplurals=2; plural=-n;' \
    'nplurals=2; plural=n, 1;' 'nplurals=2; plural=0x1;' 'nplurals=2; plural=n++1;' 'nplurals=2; plural=nn;' \
    'nplurals=2; plural=n > 1 ? 2 : 0;' 'nplurals=2; plural=n % (n - n);' 'nplurals=0; plural=0;' \
    'nplurals=9; plural=n;' 'nplurals=2; plural=;' 'nplurals=2; plural=4294967296 > n;' \
    "nplurals=2; plural=$nested;"; do
    check "the rule ${rule:0:50}" "$mhz" - 'ru.po:4: Plural-Forms: ' "$(forms "$rule")"
    if [[ $said == *$'\n'* ]]; then
        failed=$((failed + 1))
        echo "FAIL the rule ${rule:0:50}: more than one line: $said"
    fi
done
# A translation keeps its text's places, in any order, and adds none.
refusal=$'#, python-brace-format\nmsgctxt "cli.unknown"\nmsgid "{option}: нет {word}"'
check "a translation with its places in another order" "$refusal"$'\nmsgstr "{option}: нет {word}"' \
    "$refusal"$'\nmsgstr "no {word} for {option}"\n\n'"$title" ok
check "a translation that drops a place" "$refusal"$'\nmsgstr "{option}: нет {word}"' \
    "$refusal"$'\nmsgstr "no such {option}"\n\n'"$title" "en.po:5: cli.unknown: its places are {option}, the text's {option}, {word}"
check "a translation that adds a place" "$refusal"$'\nmsgstr "{option}: нет {word}"' \
    "$refusal"$'\nmsgstr "{program}: no {word} for {option}"\n\n'"$title" 'cli.unknown: its places are {option}, {program}, {word}'
# Without polib the build says what to install, and only then.
shadow=$work/shadow
mkdir -p "$shadow"
printf 'raise ImportError("No module named polib")\n' >"$shadow/polib.py"
printf '%s\n%s\n' "$header" "$mhz" >"$work/ru.po"
said=$(PYTHONPATH=$shadow "$python" "$script" "$work/form.json" "$work/out.h" "$work/ru.po" 2>&1)
if [[ $said == *"python3-polib"* && $said != *$'\n'* ]]; then
    passed=$((passed + 1))
    echo "ok - without polib, one line naming python3-polib"
else
    failed=$((failed + 1))
    echo "FAIL without polib: $said"
fi
said=$("$python" "$script" "$work/form.json" "$work/out.h" "$work/ru.po" "$work/missing.po" 2>&1)
if [[ $said == *"missing.po:0: the whole catalogue: cannot be read"* && $said != *polib* ]]; then
    passed=$((passed + 1))
    echo "ok - with polib, a catalogue that is not there is named, and polib is not"
else
    failed=$((failed + 1))
    echo "FAIL a catalogue that is not there: $said"
fi

cat >"$work/form.json" <<'JSON'
{"texts": {"form.Form1.windowTitle": "Разгон", "form.Form1.accessibleName": "Разгон"}}
JSON
check "one form text translated two ways, each in its place" "$mhz" $'msgctxt "unit.mhz"\nmsgid "МГц"\nmsgstr "MHz"\n\n'"$title"$'\n\nmsgctxt "form.Form1.accessibleName"\nmsgid "Разгон"\nmsgstr "Overclocking"' \
    ok
check "a form text in the first catalogue" "$mhz"$'\n\n'"$title" - 'ru.po:9: form.Form1.windowTitle: the form'

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

#!/usr/bin/env bash
# razg-table speaks the language the session prefers, or the one --lang names: a table of
# environments and command lines, each with the language whose header it must print, or its
# refusal. The headers are the catalogues' (texts/*.po), the codes texts/LINGUAS'.
# Usage: language_test.sh RAZG_TABLE
set -u
exe=$1
run=(${RAZG_RUN:+"$RAZG_RUN"} "$exe")
failures=0 count=0
texts=$(dirname "${BASH_SOURCE[0]}")/../texts
# The memory column's header in language $1: it differs in each of razg's languages.
header() {
    sed -n '/^msgctxt "header.mem"$/,/^msgstr/s/^msgstr "\(.*\)"$/\1/p' "$texts/$1.po"
}
# The refusal of a language razg lacks names every code it has, in LINGUAS' order.
mapfile -t codes < <(grep '^[a-z]' "$texts/LINGUAS")
listed=${codes[0]}
for ((i = 1; i < ${#codes[@]}; i++)); do
    if ((i + 1 < ${#codes[@]})); then listed+=", ${codes[i]}"; else listed+=" or ${codes[i]}"; fi
done
refused="razg-table: --lang takes $listed, not 'qaa'"

# environment (NAME=VALUE words; - for none) | arguments | the language of the header, or the
# refusal (a pattern: the option library words its own refusals), which must exit with 2.
# qaa is a private-use code, which no catalogue will ever be named.
cases=(
    "-||ru"
    "LANG=C.UTF-8||ru"
    "LANG=ru_RU.UTF-8||ru"
    "LANG=en_US.UTF-8||en"
    "LANG=uk_UA.UTF-8||uk"
    "LANG=qaa_QM.UTF-8||en"
    "LANGUAGE=qaa:ru LANG=qaa_QM.UTF-8||ru"
    "LANGUAGE=qaa:uk:en LANG=en_US.UTF-8||uk"
    "LANGUAGE=en LANG=ru_RU.UTF-8||en"
    "LANGUAGE=en LANG=C.UTF-8||ru"
    "LC_ALL=en_GB.UTF-8 LANG=ru_RU.UTF-8||en"
    "LC_MESSAGES=ru_RU.UTF-8 LANG=en_US.UTF-8||ru"
    "LANG=en_US.UTF-8|--lang ru|ru"
    "LANG=ru_RU.UTF-8|--lang en|en"
    "LANG=ru_RU.UTF-8|--lang uk|uk"
    "-|--lang EN|en"
    "-|--lang en --lang ru|ru"
    "LANG=en_US.UTF-8|--lang qaa|$refused"
    "-|--lang|razg-table: --lang* --help)"
)

# On Windows the session's language is the user's display language, which wine takes from
# the messages' locale (tools/windows.sh makes ru_RU, uk_UA and en_US for it; any other it
# lacks reads as English, as on an English Windows); the environment's own words mean nothing
# there.
if [[ -n ${RAZG_RUN:-} ]]; then
    cases=(
        "LC_MESSAGES=ru_RU.UTF-8||ru"
        "LC_MESSAGES=en_US.UTF-8||en"
        "LC_MESSAGES=uk_UA.UTF-8||uk"
        "LC_MESSAGES=ru_RU.UTF-8 LANGUAGE=en||ru"
        "LC_MESSAGES=en_US.UTF-8|--lang ru|ru"
        "LC_MESSAGES=ru_RU.UTF-8|--lang en|en"
        "LC_MESSAGES=ru_RU.UTF-8|--lang uk|uk"
        "LC_MESSAGES=ru_RU.UTF-8|--lang qaa|$refused"
    )
fi

for entry in "${cases[@]}"; do
    IFS='|' read -r environment arguments expected <<<"$entry"
    settings=()
    [[ $environment == - ]] || read -r -a settings <<<"$environment"
    read -r -a args <<<"$arguments"
    [[ $expected == razg-table:* ]] || expected=$(header "$expected")
    count=$((count + 1))
    status=0
    said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${settings[@]}" \
        "${run[@]}" --percent 30 --columns mem_mhz "${args[@]}" 2>&1) || status=$?
    said=${said%%$'\n'*}
    said=${said%$'\r'}
    said=${said#"${said%%[![:space:]]*}"}  # the header is aligned right
    wanted_status=0
    [[ $expected == razg-table:* ]] && wanted_status=2
    # shellcheck disable=SC2053  # a refusal is a pattern
    if [[ $said == $expected && $status -eq $wanted_status ]]; then
        echo "ok - $environment $arguments: $expected"
    else
        echo "FAIL $environment $arguments: printed '$said' with exit $status, not '$expected' with $wanted_status"
        failures=$((failures + 1))
    fi
done
echo "$((count - failures)) passed, $failures failed"
exit $((failures > 0))

#!/usr/bin/env bash
# razg-table speaks the language the session prefers, or the one --lang names: a table of
# environments and command lines, each with the header it must print, or its refusal. The
# English header is the catalogue's (texts/en.po).
# Usage: language_test.sh RAZG_TABLE
set -u
exe=$1
run=(${RAZG_RUN:+"$RAZG_RUN"} "$exe")
failures=0 count=0
here=$(dirname "${BASH_SOURCE[0]}")
cpu=$(sed -n '/^msgctxt "header.cpu"$/,/^msgstr/s/^msgstr "\(.*\)"$/\1/p' "$here/../texts/en.po")
[[ -n $cpu ]] || { echo "FAIL: texts/en.po has no header.cpu"; exit 1; }

# environment (NAME=VALUE words; - for none) | arguments | the header, or the refusal (a
# pattern: the option library words its own refusals), which must exit with 2
cases=(
    "-||ЦП"
    "LANG=C.UTF-8||ЦП"
    "LANG=ru_RU.UTF-8||ЦП"
    "LANG=en_US.UTF-8||$cpu"
    "LANG=de_DE.UTF-8||$cpu"
    "LANGUAGE=de:ru LANG=de_DE.UTF-8||ЦП"
    "LANGUAGE=en LANG=ru_RU.UTF-8||$cpu"
    "LANGUAGE=en LANG=C.UTF-8||ЦП"
    "LC_ALL=en_GB.UTF-8 LANG=ru_RU.UTF-8||$cpu"
    "LC_MESSAGES=ru_RU.UTF-8 LANG=en_US.UTF-8||ЦП"
    "LANG=en_US.UTF-8|--lang ru|ЦП"
    "LANG=ru_RU.UTF-8|--lang en|$cpu"
    "-|--lang EN|$cpu"
    "-|--lang en --lang ru|ЦП"
    "LANG=en_US.UTF-8|--lang de|razg-table: --lang takes ru or en, not 'de'"
    "-|--lang|razg-table: --lang* --help)"
)

# On Windows the session's language is the user's display language, which wine takes from
# the messages' locale (tools/windows.sh makes ru_RU and en_US for it; any other it lacks
# reads as English, as on an English Windows); the environment's own words mean nothing there.
if [[ -n ${RAZG_RUN:-} ]]; then
    cases=(
        "LC_MESSAGES=ru_RU.UTF-8||ЦП"
        "LC_MESSAGES=en_US.UTF-8||$cpu"
        "LC_MESSAGES=ru_RU.UTF-8 LANGUAGE=en||ЦП"
        "LC_MESSAGES=en_US.UTF-8|--lang ru|ЦП"
        "LC_MESSAGES=ru_RU.UTF-8|--lang en|$cpu"
        "LC_MESSAGES=ru_RU.UTF-8|--lang de|razg-table: --lang takes ru or en, not 'de'"
    )
fi

for entry in "${cases[@]}"; do
    IFS='|' read -r environment arguments expected <<<"$entry"
    settings=()
    [[ $environment == - ]] || read -r -a settings <<<"$environment"
    read -r -a args <<<"$arguments"
    count=$((count + 1))
    status=0
    said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${settings[@]}" \
        "${run[@]}" --percent 30 --columns cpu_mhz "${args[@]}" 2>&1) || status=$?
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

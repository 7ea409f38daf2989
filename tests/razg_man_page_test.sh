#!/usr/bin/env bash
# razg's man page, as built: man reads it without a warning, and it documents every option
# --help lists and the program's own version.
# Usage: razg_man_page_test.sh RAZG MAN_PAGE
set -u
exe=$1 page=$2
if ! command -v man >/dev/null; then
    echo "SKIP: no man command here"
    exit 77
fi
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man --warnings: $warnings"

text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -P cat -l "$page" 2>/dev/null)
[[ -n $text ]] || fail "man shows nothing for $page"

options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[[ -n $options ]] || fail "--help names no option"
for option in $options; do
    grep -qe "$option\b" <<<"$text" || fail "$option is not in the man page"
done

version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --version)
grep -qF "$version" <<<"$text" || fail "the man page does not give version '$version'"

echo "man page: $failures failed"
[[ $failures -eq 0 ]]

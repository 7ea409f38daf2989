#!/usr/bin/env bash
# razg-table's man page, as built: man reads it without a warning, and it documents every
# option --help lists, every column name and the program's own version.
# Usage: man_page_test.sh RAZG_TABLE MAN_PAGE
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

# The options as --help names them, in whatever layout it uses.
options=$("$exe" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[[ -n $options ]] || fail "--help names no option"
for option in $options; do
    grep -qe "$option\b" <<<"$text" || fail "$option is not in the man page"
done

# The column names are the keys of a JSON row with figures.
columns=$("$exe" --percent 0 --format json | grep -oE '"[a-z_]+":' | tr -d '":' | grep -vx unreal)
[[ -n $columns ]] || fail "no column names from razg-table --percent 0 --format json"
for column in $columns; do
    grep -qw -e "$column" <<<"$text" || fail "column $column is not in the man page"
done

version=$("$exe" --version)
grep -qF "razg $version" <<<"$text" || fail "the man page does not give version $version"

echo "man page: $failures failed"
exit $((failures > 0))

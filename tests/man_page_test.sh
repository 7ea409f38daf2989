#!/usr/bin/env bash
# A man page, as built: man reads it without a warning, and it documents every option the
# program's --help lists and the program's own version.
# Usage: man_page_test.sh PROGRAM MAN_PAGE [--columns]
#   --columns: razg-table's column names (the keys of a JSON row) must be in the page too.
set -u
exe=$1 page=$2 columns=${3:-}
if ! command -v man >/dev/null; then
    echo "SKIP: no man command here"
    exit 77
fi
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
# Help and version need no display.
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$exe" "$@"; }

warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man --warnings: $warnings"

text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -P cat -l "$page" 2>/dev/null)
[[ -n $text ]] || fail "man shows nothing for $page"

# The options as --help names them, in whatever layout it uses.
options=$(run --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[[ -n $options ]] || fail "--help names no option"
for option in $options; do
    grep -qe "$option\b" <<<"$text" || fail "$option is not in the man page"
done

if [[ $columns == --columns ]]; then
    names=$(run --percent 0 --format json | grep -oE '"[a-z_]+":' | tr -d '":' | grep -vx unreal)
    [[ -n $names ]] || fail "no column names from --percent 0 --format json"
    for name in $names; do
        grep -qw -e "$name" <<<"$text" || fail "column $name is not in the man page"
    done
fi

# razg prints "razg VERSION", razg-table "VERSION"; the page's header says "razg VERSION".
version=$(run --version)
grep -qF "$version" <<<"$text" || fail "the man page does not give version $version"

echo "man page: $failures failed"
exit $((failures > 0))

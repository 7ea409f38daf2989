#!/usr/bin/env bash
# What an install puts where the man page says: the build installed under a prefix of its own
# (as `cmake --install --prefix` and the Debian package do with theirs), the offline page must
# be at the path the installed razg(1) names.
# Usage: installed_page_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
named=$(zcat "$prefix/share/man/man1/razg.1.gz" | sed -n 's/^\.I \(.*razg\.html\)$/\1/p')
if [[ $named != "$prefix/share/razg/razg.html" || ! -s $named ]]; then
    echo "FAIL the installed man page names '$named'; the page is at $(find "$prefix" -name razg.html)"
    exit 1
fi
echo "ok - the installed man page names the installed page, $named"

#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# The offline page alone: the calculation compiled to WebAssembly and inlined into one HTML
# file, build-web/razg.html, that works from file:// with no network; and the installable
# site made of it, build-web/site/, zipped as build-web/razg-VERSION-site.zip for a release.
#
#   tools/web.sh
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

step packages install_missing cmake ninja-build "${web_build_packages[@]}"
dir=$razg_root/build-web
step configure configure web
step build cmake --build --preset web --parallel "$razg_jobs"
size=$(wc -c <"$dir/razg.html")
packed=$(gzip -9 <"$dir/razg.html" | wc -c)
say "$dir/razg.html: $size bytes, $packed gzipped"

# The site as one folder to put on a host. Every build of one source makes the same zip, as
# the Windows one: one order, the changelog's time, set permissions, no owners (-X).
version=$(sed -n 's/^project(razg VERSION \([0-9.]*\)$/\1/p' "$razg_root/CMakeLists.txt")
[[ -n $version ]] || die "CMakeLists.txt's project() names no version"
name=razg-$version-site
epoch=${SOURCE_DATE_EPOCH:-$(changelog_epoch)}
rm -rf "${dir:?}/$name" "$dir/$name.zip"
cp -r "$dir/site" "$dir/$name"
chmod -R u=rwX,go=rX "$dir/$name"
find "$dir/$name" -exec touch --no-dereference --date="@$epoch" {} +
(cd "$dir" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$name.zip" -@)
rm -rf "${dir:?}/$name"
zipped=$(wc -c <"$dir/$name.zip")
say "$dir/$name.zip: the site, $zipped bytes"

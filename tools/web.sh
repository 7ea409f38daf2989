#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# The offline page alone: the calculation compiled to WebAssembly and inlined into one HTML
# file, build-web/razg.html, that works from file:// with no network.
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

#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# razg for Windows, from XP SP3 to 11: razg.exe, a native window, and razg-table.exe, both
# 32-bit and linked whole, cross-built on Debian with mingw-w64 and run under 32-bit wine.
#
#   tools/windows.sh          build-windows/razg-VERSION-win32.zip: a folder to unzip anywhere
#   tools/windows.sh -test    the Windows build's tests under wine, the XP import check, the
#                             zip's checks, and the zip's razg.exe in a real window under wine
#                             set to Windows XP, 7 and 10
#   tools/windows.sh -look    the real window alone, and docs/razg-windows.png of it
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

out=$razg_root/build-windows
build=$out/build

# A 32-bit prefix of the tests' own, kept in the cache; wine's chatter stays out of the output.
export WINEPREFIX=$razg_cache/wine32 WINEARCH=win32 WINEDEBUG=-all

# wine32 is an i386 package: the machine must take that architecture before apt can find it.
add_i386() {
    command -v dpkg >/dev/null || return 0
    local foreign
    foreign=$(dpkg --print-foreign-architectures)
    [[ $foreign == *i386* ]] && return 0
    local sudo=() user
    user=$(id -u)
    [[ $user -eq 0 ]] || sudo=(sudo)
    say "adding the i386 architecture, for wine's 32-bit part"
    "${sudo[@]}" dpkg --add-architecture i386
    "${sudo[@]}" apt-get update -q
}

build_tree() {
    step "i386 architecture" add_i386
    step "Windows packages" install_missing cmake ninja-build python3 "${windows_packages[@]}" "${web_packages[@]}"
    step "Windows configure" configure "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$razg_root/cmake/mingw-w64.cmake" \
        -DBUILD_TESTING=ON -DRAZG_BENCHMARKS=OFF -DRAZG_WEB=OFF -DRAZG_WERROR=ON
    step "Windows build" cmake --build "$build" --parallel "$razg_jobs"
}

# The portable folder: the two programs, the offline page, a readme and the licence, every
# text with Windows' line ends. Its name, with the version, is CMake's.
package() {
    local name stage
    name=$(<"$build/release-name.txt")
    stage=$out/$name
    step "page" "$razg_root/tools/web.sh"
    rm -rf "$stage" "$out/$name.zip"
    mkdir -p "$stage"
    cp "$build/bin/razg.exe" "$build/bin/razg-table.exe" "$razg_root/build-web/razg.html" \
        "$build/win32/README.txt" "$build/win32/LICENSE.txt" "$stage/"
    (cd "$out" && zip -q -r -9 "$name.zip" "$name")
    local zipped exe
    zipped=$(wc -c <"$out/$name.zip")
    exe=$(wc -c <"$stage/razg.exe")
    say "$out/$name.zip: $zipped bytes; razg.exe $exe bytes"
}

make_wine_prefix() {
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        say "making the 32-bit wine prefix once ($WINEPREFIX)"
        # wine makes the prefix's folder, but not the folders above it.
        mkdir -p "$(dirname "$WINEPREFIX")"
        wineboot --init >/dev/null 2>&1 || true
        wineserver --wait
        [[ -f $WINEPREFIX/system.reg ]] || die "wine could not make its prefix in $WINEPREFIX"
    fi
    # The window is laid out for 11 px MS Sans Serif, which wine lacks, and its dialogs use
    # Tahoma: both become Liberation Sans, which has Arial's widths, as on Linux.
    local face
    for face in "MS Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "Liberation Sans" /f >/dev/null 2>&1
    done
    wineserver --wait
}

# The XP import check on both programs; with --probe also on a program built with the posix
# thread model, which it must refuse. A release that XP would not load is no release: the
# plain build runs it too.
xp_imports() {
    local refused=()
    if [[ ${1:-} == --probe ]]; then
        i686-w64-mingw32-g++-posix -std=c++20 -Os -static -s "$razg_root/tests/xp_probe.cpp" -o "$build/xp_probe.exe"
        refused=(--refused "$build/xp_probe.exe" GetTickCount64)
    fi
    if ! /usr/bin/python3 "$razg_root/tests/xp_imports_test.py" "$razg_root/win32/xp-sp3-imports.txt" \
        "$build/bin/razg.exe" "$build/bin/razg-table.exe" "${refused[@]}"; then
        say "the programs ask for functions that Windows XP SP3 lacks. mingw-w64 with GCC 13 and"
        say "later (Debian 13's) takes its thread support from Windows Vista on: build on Debian 12."
        return 1
    fi
}

zip_checks() {
    local name
    name=$(<"$build/release-name.txt")
    "$razg_root/tests/windows_zip_test.sh" "$out/$name.zip"
    /usr/bin/python3 "$razg_root/tests/pe_resources_test.py" "$out/$name/razg.exe" "$out/$name/razg-table.exe" \
        "$(<"$build/version.txt")"
}

real_window() {
    local name
    name=$(<"$build/release-name.txt")
    "$razg_root/tests/windows_window_test.sh" "$out/$name.zip" "$build/bin/window_probe.exe" "$@"
}

case "${1:-}" in
"")
    build_tree
    step "XP imports" xp_imports
    package
    ;;
-test)
    start=$SECONDS
    build_tree
    package
    step "wine prefix" make_wine_prefix
    # A display for the tests that open windows through wine.
    step "tests under wine" xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        ctest --test-dir "$build" --output-on-failure --label-exclude linux-only
    step "XP imports" xp_imports --probe
    step "zip" zip_checks
    step "real window" real_window
    wineserver --kill || true
    say "Windows tests took $((SECONDS - start)) s: ${step_times[*]}"
    ;;
-look)
    build_tree
    package
    step "wine prefix" make_wine_prefix
    step "real window" real_window "$razg_root/docs/razg-windows.png"
    ;;
*)
    echo "usage: tools/windows.sh [-test|-look]" >&2
    exit 2
    ;;
esac

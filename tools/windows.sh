#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# shellcheck disable=SC2317  # the steps' functions are run through step, which shellcheck cannot follow
# razg for Windows, from XP SP3 to 11: razg.exe, a native window, and razg-table.exe, both
# 32-bit and linked whole, cross-built on Debian with mingw-w64 and run under wine.
#
#   tools/windows.sh          build-windows/razg-VERSION-win32.zip: a folder to unzip anywhere
#   tools/windows.sh -test    the Windows build's tests under wine, the XP import check, the
#                             zip's checks, and razg.exe in a real window under wine set to
#                             Windows XP, 7 and 10
#   tools/windows.sh -look    the real window alone, and docs/razg-windows.png of it
#
# The tests run the i686 release under 32-bit wine where this machine runs 32-bit programs.
# Where it runs none (a kernel without ia32 emulation), they run the same sources built for
# x86_64 under 64-bit wine instead, and the i686 release is built and checked, not run.
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

out=$razg_root/build-windows
build=$out/build
build64=$out/build-x86_64

# The 32-bit loader that says whether 32-bit programs run here, and the 64-bit wine; the
# scripts' tests put stand-ins in their place.
loader32=${RAZG_LOADER32:-/lib/ld-linux.so.2}
wine64=${RAZG_WINE64:-/usr/lib/wine/wine64}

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

packages() {
    step "i386 architecture" add_i386
    step "Windows packages" install_missing cmake ninja-build python3 "${windows_packages[@]}" "${web_packages[@]}"
}

# build_tree [TARGET...]: the Windows build, all of it or only TARGETs.
build_tree() {
    cd "$razg_root"  # where cmake finds the presets
    step "Windows configure" configure windows
    step "Windows build" cmake --build --preset windows --parallel "$razg_jobs" ${1:+--target "$@"}
}

# Which wine runs the tests, found out once by trying: sets arch to i686 or x86_64 and says
# which, and why, in one line. Neither is a failure that names both.
arch=""
wine_version=""
pick_wine() {
    local status=0 said
    said=$("$loader32" --version 2>&1 >/dev/null) || status=$?
    if [[ $status -eq 0 ]]; then
        arch=i686
        say "32-bit programs run here ($loader32 starts): the i686 release is tested under 32-bit wine"
        return 0
    fi
    said=${said%%$'\n'*}
    local why="$loader32: ${said:-no message}, exit $status"
    # What the x86_64 path runs with, 64-bit wine among it, before trying that wine.
    install_missing "${windows64_packages[@]}"
    status=0
    wine_version=$("$wine64" --version 2>&1) || status=$?
    wine_version=${wine_version%%$'\n'*}
    if [[ $status -ne 0 ]]; then
        die "neither wine runs here: no 32-bit programs ($why), and no 64-bit wine ($wine64: ${wine_version:-no message}, exit $status)"
    fi
    arch=x86_64
    say "this machine runs no 32-bit programs ($why): the same sources built for x86_64 are tested under 64-bit wine ($wine_version); the i686 release is built and checked, not run"
}

# The x86_64 path (pick_wine installed its compiler, wine and fonttools): a tree of its own
# beside the release's, and a 64-bit prefix of its own. Everything here calls
# `wine` by name (wine wineboot, wine winepath...), and gets the 64-bit loader: Debian's
# `wine` script would take the 32-bit one.
use_wine64() {
    step "x86_64 configure" configure windows-x86_64 -DRAZG_WINE="$wine64"
    step "x86_64 build" cmake --build --preset windows-x86_64 --parallel "$razg_jobs"
    local bin=$out/wine64-bin
    mkdir -p "$bin"
    printf '#!/bin/sh\nexec "%s" "$@"\n' "$wine64" >"$bin/wine"
    chmod +x "$bin/wine"
    export PATH=$bin:$PATH WINELOADER=$wine64 WINEPREFIX=$razg_cache/wine64 WINEARCH=win64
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
    # Every build of one source makes the same zip: its entries in one order, each with the
    # changelog's time (zip keeps local time: UTC here), the same permissions whatever the
    # umask, and no Unix owners or extra times (-X).
    local epoch
    epoch=${SOURCE_DATE_EPOCH:-$(changelog_epoch)}
    chmod -R u=rwX,go=rX "$stage"
    find "$stage" -exec touch --no-dereference --date="@$epoch" {} +
    (cd "$out" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$name.zip" -@)
    local zipped exe
    zipped=$(wc -c <"$out/$name.zip")
    exe=$(wc -c <"$stage/razg.exe")
    say "$out/$name.zip: $zipped bytes; razg.exe $exe bytes"
}

# Wine 8.0's 64-bit GPOS code reads a stray pointer when it applies a mark-to-mark lookup
# (type 6) to a text with "ж" in it, and the program dies in the EDIT's WM_SETTEXT. razg's
# texts have no marks to stack, so under that wine alone the window gets Liberation Sans with
# those lookups emptied, under a name of its own: the same glyphs, widths and kerning.
wine8_font() {
    local family="Liberation Sans W8"
    /usr/bin/python3 - "$WINEPREFIX/drive_c/windows/Fonts/LiberationSansW8-Regular.ttf" <<'PYTHON'
import sys
from fontTools.ttLib import TTFont
font = TTFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")
for lookup in font["GPOS"].table.LookupList.Lookup:
    if lookup.LookupType == 6:
        lookup.SubTable = []
        lookup.SubTableCount = 0
for record in font["name"].names:
    if record.nameID in (1, 3, 4, 6, 16):
        text = record.toUnicode()
        record.string = text.replace("Liberation Sans", "Liberation Sans W8").replace("LiberationSans", "LiberationSansW8")
font.save(sys.argv[1])
PYTHON
    say "wine 8.0 (64-bit) faults on mark-to-mark positioning with \"ж\": the layout font is \"$family\", Liberation Sans without those lookups"
    echo "$family"
}

# Wine takes the user's display language from the locale, and razg.exe speaks that language.
# The tests expect a Russian Windows, and one round each a Ukrainian and an English one: the locales are
# compiled once into the cache and reached through LOCPATH, so the system is left as it is.
wine_locales() {
    compiled_locale ru_RU uk_UA en_US
    # Only the messages' locale: sorting and the rest stay as they were.
    export LC_MESSAGES=ru_RU.UTF-8
    unset LANGUAGE LC_ALL
}

make_wine_prefix() {
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        say "making the $WINEARCH wine prefix once ($WINEPREFIX)"
        # wine makes the prefix's folder, but not the folders above it.
        mkdir -p "$(dirname "$WINEPREFIX")"
        wine wineboot --init >/dev/null 2>&1 || true
        wineserver --wait
        [[ -f $WINEPREFIX/system.reg ]] || die "wine could not make its prefix in $WINEPREFIX"
    fi
    # The window is laid out for 11 px MS Sans Serif, which wine lacks, and its dialogs use
    # Tahoma: both become Liberation Sans, which has Arial's widths, as on Linux.
    local face family="Liberation Sans"
    if [[ $arch == x86_64 && $wine_version =~ ^wine-[0-8]\. ]]; then
        family=$(wine8_font)
    fi
    for face in "MS Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "$family" /f >/dev/null 2>&1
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

# The real window: the zip's programs under 32-bit wine, or the x86_64 build's under 64-bit.
real_window() {
    local programs probe=$build/bin/window_probe.exe
    programs=$out/$(<"$build/release-name.txt").zip
    if [[ $arch == x86_64 ]]; then
        programs=$build64/bin
        probe=$build64/bin/window_probe.exe
    fi
    "$razg_root/tests/windows_window_test.sh" "$programs" "$probe" "$build/form/model/form.json" "$@"
}


case "${1:-}" in
"")
    # Debian 13's mingw-w64 makes programs that XP cannot load; Debian 12's root can.
    own=$(codename)
    if [[ -n $own && $own != bookworm ]]; then
        say "on Debian $own mingw-w64 makes programs that need Windows Vista: building in a Debian 12 (bookworm) root instead"
        exec "$razg_root/tools/release.sh" --windows
    fi
    step "Windows packages" install_missing cmake ninja-build "${windows_build_packages[@]}" "${web_build_packages[@]}"
    build_tree razg razg-table
    step "XP imports" xp_imports
    package
    ;;
-test)
    start=$SECONDS
    packages
    step "which wine" pick_wine
    build_tree
    package
    if [[ $arch == x86_64 ]]; then use_wine64; fi
    preset=windows
    [[ $arch == x86_64 ]] && preset=windows-x86_64
    step "wine prefix" make_wine_prefix
    step "locales" wine_locales
    # A display for the tests that open windows through wine; ctest finds the presets here.
    cd "$razg_root"
    step "tests under wine" xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        ctest --preset "$preset"
    step "XP imports" xp_imports --probe
    step "zip" zip_checks
    step "real window" real_window
    wineserver --kill || true
    say "Windows tests ($arch under wine) took $((SECONDS - start)) s: ${step_times[*]}"
    ;;
-look)
    packages
    step "which wine" pick_wine
    build_tree
    package
    if [[ $arch == x86_64 ]]; then use_wine64; fi
    step "wine prefix" make_wine_prefix
    step "locales" wine_locales
    step "real window" real_window "$razg_root/docs/razg-windows.png"
    ;;
*)
    echo "usage: tools/windows.sh [-test|-look]" >&2
    exit 2
    ;;
esac

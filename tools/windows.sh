#!/usr/bin/env bash
# razg for Windows x64, cross-built on Debian with mingw-w64 against a Qt built once from
# Debian's own source (tools/qt-mingw.sh), and run under wine.
#
#   tools/windows.sh          build-windows/razg-VERSION-win64.zip: a folder to unzip anywhere
#   tools/windows.sh -test    the test suite of the Windows build under wine, then checks of
#                             the zip itself (its DLLs, the version record and the icon)
#   tools/windows.sh -look    the zip's razg.exe under wine on a virtual display with the
#                             windows platform plugin, stepped with xdotool; the results must
#                             follow, and docs/razg-windows.png shows it
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

out=$razg_root/build-windows
build=$out/build
triplet=x86_64-w64-mingw32
version=$(sed -n 's/^project(razg VERSION \([0-9.]*\).*/\1/p' "$razg_root/CMakeLists.txt")
folder=razg-$version-win64
zip=$out/$folder.zip

# The wine prefix is made once and kept beside Qt; wine's own chatter stays out of the output.
export WINEPREFIX=$razg_cache/wine64 WINEARCH=win64 WINEDEBUG=-all
# Wine passes a variable to Windows programs under its name without the WINE prefix: this is
# how Qt's settings reach the tests (offscreen, its fonts, and its log into the pipe).
liberation=$(dirname "$(fc-match -f '%{file}' 'Liberation Sans')")
export WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="Z:$liberation" WINEQT_FORCE_STDERR_LOGGING=1

runtime_dlls() {
    local gcc
    gcc=$(dirname "$("$triplet-gcc-posix" -print-libgcc-file-name)")
    printf '%s\n' "$gcc/libgcc_s_seh-1.dll" "$gcc/libstdc++-6.dll" "$gcc/libssp-0.dll" \
        "/usr/$triplet/lib/libwinpthread-1.dll"
}

make_wine_prefix() {
    [[ -f $WINEPREFIX/system.reg ]] && return 0
    say "making the wine prefix once ($WINEPREFIX)"
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait
    [[ -f $WINEPREFIX/system.reg ]] || die "wine could not make its prefix in $WINEPREFIX"
}

build_tree() {
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
    local qt
    qt=$("$razg_root/tools/qt-mingw.sh")
    configure "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$razg_root/cmake/mingw-w64.cmake" -DCMAKE_PREFIX_PATH="$qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake" \
        -DBUILD_TESTING=ON -DRAZG_BENCHMARKS=OFF -DRAZG_WEB=OFF -DRAZG_WERROR=ON
    cmake --build "$build" --parallel "$razg_jobs" >&2
    echo "$qt"
}

# The portable folder: the programs, the Qt DLLs and plugins they load, the compiler's
# runtime, Qt's Russian translation, the offline page, the licence and a short readme.
package() {
    local qt=$1 stage=$out/$folder
    rm -rf "$stage" "$zip"
    mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/translations"
    cp "$build/bin/razg.exe" "$build/bin/razg-table.exe" "$stage/"
    cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
    cp "$qt/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
    cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
    mapfile -t dlls < <(runtime_dlls)
    cp "${dlls[@]}" "$stage/"
    "$triplet-strip" --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/plugins/*/*.dll
    cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
    printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' >"$stage/qt.conf"
    "$razg_root/tools/web.sh" >&2
    cp "$razg_root/build-web/razg.html" "$stage/"
    cp "$razg_root/LICENSE" "$stage/LICENSE.txt"
    mkdir -p "$stage/licenses"
    cp /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3 "$stage/licenses/"
    sed "s/@VERSION@/$version/" "$razg_root/desktop/windows-readme.txt" | sed 's/$/\r/' >"$stage/README.txt"
    (cd "$out" && zip -q -r -9 "$zip" "$folder")
    say "$zip: $(du -h "$zip" | cut -f1)"
}

test_zip() {
    local stage=$out/$folder status=0
    "$razg_root/tests/windows_zip_test.sh" "$stage" || status=1
    /usr/bin/python3 "$razg_root/tests/pe_resources_test.py" "$stage/razg.exe" "$stage/razg-table.exe" "$version" || status=1
    return $status
}

case "${1:-}" in
"")
    qt=$(build_tree | tail -n 1)
    package "$qt"
    ;;
-test)
    qt=$(build_tree | tail -n 1)
    make_wine_prefix
    package "$qt"
    # The Qt and runtime DLLs beside the test programs, where Windows looks for them.
    cp "$out/$folder"/*.dll "$build/bin/"
    cp -r "$out/$folder/plugins" "$out/$folder/translations" "$out/$folder/qt.conf" "$build/bin/"
    # What only the tests load: Qt Test and the offscreen platform.
    cp "$qt/bin/Qt6Test.dll" "$build/bin/"
    cp "$qt/plugins/platforms/qoffscreen.dll" "$build/bin/plugins/platforms/"
    start=$SECONDS
    status=0
    # A display for the tests that open a real window through wine.
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        ctest --test-dir "$build" --output-on-failure --label-exclude linux-only || status=1
    test_zip || status=1
    wineserver --kill || true
    say "tests under wine took $((SECONDS - start)) s"
    exit $status
    ;;
-look)
    [[ -f $zip ]] || "${BASH_SOURCE[0]}"
    make_wine_prefix
    exec "$razg_root/tests/windows_window_test.sh" "$zip" "$razg_root/docs/razg-windows.png"
    ;;
*)
    echo "usage: tools/windows.sh [-test|-look]" >&2
    exit 2
    ;;
esac

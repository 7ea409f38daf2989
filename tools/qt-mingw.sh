#!/usr/bin/env bash
# Qt for Windows x64, built once from Debian's own qt6-base source with the mingw-w64
# cross compiler, at the version of this machine's Qt tools (which the build runs: moc, uic,
# rcc).  Only what razg uses: Core, Gui, Widgets, Test, the windows and offscreen platform
# plugins and the Windows styles.
#
#   tools/qt-mingw.sh        prints the folder of the cached Qt, building it first if needed
#
# The build is cached in ${XDG_CACHE_HOME:-~/.cache}/razg/qt-VERSION-mingw64, behind a lock,
# with its log beside it.  Delete the folder to build afresh.
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing "${build_packages[@]}" "${windows_packages[@]}"

package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
version=${package_version%%[+~-]*}
prefix=$razg_cache/qt-$version-mingw64
log=$razg_cache/qt-$version-mingw64.log

if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi
lock_cache "qt-$version-mingw64"
[[ -f $prefix/.complete ]] && { echo "$prefix"; exit 0; }

work=$razg_cache/qt-$version-mingw64.work
rm -rf --one-file-system "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src"
: >"$log"
start=$SECONDS
progress() { say "Qt $version for Windows: $* ($((SECONDS - start)) s, log: $log)"; }

# Debian's source of the very version installed, through a source list of our own: the
# system's apt configuration stays as it is.
mirror_lines "$(codename)" deb-src >"$work/apt/sources.list"
apt_own=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/none"
         -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::Archives=$work/apt/archives"
         -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
progress "fetching Debian's source $package_version"
apt-get "${apt_own[@]}" update >>"$log" 2>&1 || die "could not read the source lists, see $log"
(cd "$work/src" && apt-get "${apt_own[@]}" source --only-source "qt6-base=$package_version") >>"$log" 2>&1 \
    || die "could not fetch qt6-base $package_version's source, see $log"
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base*' | head -n 1)
[[ -n $src ]] || die "no unpacked qt6-base source in $work/src"

# Qt 6.4's windows plugin asks for dynamic OpenGL even when OpenGL is off; without OpenGL
# that branch cannot compile, and the software-OpenGL check it guards has nothing to check.
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$src/src/plugins/platforms/windows/qwindowswindow.cpp"

progress "configuring"
# tabletevent: Debian's source drops the bundled wintab header.  direct2d and directwrite3
# go together: qwindows.dll's DirectWrite font database needs both or neither.
cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$razg_root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF -DFEATURE_sql_sqlite=OFF \
    -DFEATURE_icu=OFF -DFEATURE_openssl=OFF \
    >>"$log" 2>&1 || die "Qt's configure failed, see $log"

progress "building (about an hour on 2 cores)"
# Ninja's status lines are the progress; the log keeps them all.
cmake --build "$work/build" --parallel "$razg_jobs" >>"$log" 2>&1 || die "Qt's build failed, see $log"
cmake --install "$work/build" >>"$log" 2>&1 || die "Qt's install failed, see $log"
echo "$package_version" >"$prefix/.complete"
rm -rf --one-file-system "$work"
progress "built into $prefix"
echo "$prefix"

#!/usr/bin/env bash
# One entry point for people and CI alike. It installs what is missing with apt-get,
# builds out of tree, then runs.
#
#   ./razg.sh run        build and start the calculator (needs a display)
#   ./razg.sh test       build and run the whole test suite headless
#
#   ./razg.sh table ...  build and run razg-table, the same results as a table in a terminal
#
# For developers:
#   ./razg.sh sanitize   the test suite built with Clang, AddressSanitizer and UBSan
#   ./razg.sh format     check the C++ sources against .clang-format (--fix rewrites them)
#   ./razg.sh bench      build and run the benchmarks
#   ./razg.sh deb        build the Debian package in build/ and check it with lintian
#   ./razg.sh clean-room bookworm|trixie
#                        the README's test command in a fresh minimal Debian, then the
#                        package installed there, started and removed
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

build_packages=(build-essential cmake ninja-build pkg-config
                qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n fonts-liberation2
                libcli11-dev nlohmann-json3-dev)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev
               desktop-file-utils appstream clang-format dpkg-dev fonts-urw-base35
               qt6-base-private-dev man-db)
clang_packages=(clang libclang-rt-dev)

# What each Debian package stands for elsewhere: upstream name and the lowest version the
# build declares or was tested with (Debian 12's).
declare -A upstream=(
    [build-essential]="a C++20 compiler: GCC >= 12 or Clang >= 14"
    [cmake]="CMake >= 3.25"
    [ninja-build]="Ninja (else CMake's default generator)"
    [pkg-config]="pkg-config"
    [qt6-base-dev]="Qt >= 6.4: Widgets, Test and their tools (moc, uic, rcc), with OpenGL headers"
    [qt6-base-dev-tools]=""
    [libgl-dev]=""
    [qt6-translations-l10n]="Qt's own translations (the Russian one is loaded at start)"
    [fonts-liberation2]="Liberation Sans, or another font metric-compatible with Arial"
    [libcli11-dev]="CLI11 >= 2.0"
    [nlohmann-json3-dev]="nlohmann-json >= 3.9"
    [googletest]="GoogleTest and GoogleMock >= 1.12"
    [libgtest-dev]=""
    [libgmock-dev]=""
    [libbenchmark-dev]="Google Benchmark >= 1.7"
    [desktop-file-utils]="desktop-file-validate (desktop-file-utils)"
    [appstream]="appstreamcli (AppStream >= 0.16)"
    [clang-format]="clang-format >= 14"
    [dpkg-dev]="dpkg-shlibdeps (dpkg-dev), for the Debian package"
    [fonts-urw-base35]="Nimbus Sans (URW base35 fonts), for the font fallback test"
    [man-db]="man (man-db), to check the man pages"
    [qt6-base-private-dev]="Qt's platform headers (QPA), for the tests that listen as a screen reader"
    [clang]="Clang >= 14 with its sanitizer runtime"
    [libclang-rt-dev]=""
    [lintian]="lintian"
    [mmdebstrap]="mmdebstrap"
)

said_no_apt=false
install_missing() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        # Another distribution, or a container that already has everything: say what the
        # build needs and let CMake name whatever is really missing.
        if ! $said_no_apt; then
            said_no_apt=true
            echo "razg.sh: no apt-get or dpkg-query here, so I cannot install packages." >&2
            echo "razg.sh: this needs, by upstream name:" >&2
            local pkg
            for pkg in "$@"; do
                [[ -n ${upstream[$pkg]:-} ]] && echo "  - ${upstream[$pkg]}" >&2
            done
            echo "razg.sh: going on; CMake will name what is missing." >&2
        fi
        return 0
    fi
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' \
            || missing+=("$pkg")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { echo "razg.sh: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    echo "razg.sh: installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure DIR [cmake args...]
configure() {
    local dir=$1 generator=()
    shift
    # A folder keeps the generator it was made with; a new one uses Ninja where there is one.
    [[ ! -f $dir/CMakeCache.txt ]] && command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

run_tests() {
    local dir=$1
    shift
    configure "$dir" -DRAZG_WERROR=ON "$@"
    cmake --build "$dir" --parallel "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
}

# The package cpack made last in DIR.
built_deb() {
    local deb
    deb=$(ls -t "$1"/razg_*.deb 2>/dev/null | head -n 1) || true
    [[ -n $deb ]] || { echo "razg.sh: cpack made no .deb in $1" >&2; exit 1; }
    echo "$deb"
}

# Mirror lines for mmdebstrap for RELEASE, made from this machine's own apt sources: the
# archive that serves this machine's release, and its -updates and -security suites where
# this machine uses them.
mirror_lines() {
    local release=$1 own uri suite codename name
    own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [[ -n $own ]] || { echo "razg.sh: /etc/os-release names no release codename" >&2; return 1; }
    local main="" updates="" security=""
    # apt reads both source formats (one-line and deb822); it lists what they resolve to.
    while IFS='|' read -r uri suite codename; do
        for name in "$codename" "$suite"; do
            case "$name" in
            "$own") main="deb ${uri%/} $release main"; break ;;
            "$own-updates") updates="deb ${uri%/} $release-updates main"; break ;;
            "$own-security") security="deb ${uri%/} $release-security main"; break ;;
            esac
        done
    done < <(apt-get indextargets --format '$(REPO_URI)|$(RELEASE)|$(CODENAME)' 'Created-By: Packages')
    [[ -n $main ]] || { echo "razg.sh: no apt source of this machine serves $own; cannot pick a mirror" >&2; return 1; }
    printf '%s\n' "$main" ${updates:+"$updates"} ${security:+"$security"}
}

# Runs in a mount and PID namespace of its own (see clean_room), so that whatever it mounts
# and starts goes away with it, even when it is killed.
clean_room_inside() {
    local tarball=$1 dir=$2 clone=$3 log=$4
    local sysroot=$dir/root
    # Expanded now: the trap runs after this function's locals are gone.
    trap "umount --recursive $(printf '%q %q' "$sysroot/dev" "$sysroot/proc") 2>/dev/null || true" EXIT
    {
        mkdir "$sysroot" &&
            tar -C "$sysroot" --numeric-owner -xpf "$tarball" &&
            mount -t proc proc "$sysroot/proc" &&
            mount --rbind /dev "$sysroot/dev" &&
            mount --make-rslave "$sysroot/dev" &&
            cp -L /etc/resolv.conf "$sysroot/etc/resolv.conf" &&
            git clone -q --no-hardlinks "$clone" "$sysroot/root/razg"
    } >>"$log" 2>&1 || { echo "steps: ; failed: setting up the root" >>"$log"; return 1; }

    in_root() {
        chroot "$sysroot" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    }
    step() {
        local name=$1 start=$SECONDS
        shift
        echo "=== $name" >>"$log"
        if "$@" >>"$log" 2>&1; then
            echo "=== $name: ok in $((SECONDS - start)) s" >>"$log"
            steps+=("$name $((SECONDS - start))s")
        else
            echo "=== $name: FAILED after $((SECONDS - start)) s" >>"$log"
            failed=$name
            return 1
        fi
    }
    local steps=() failed=""
    # As a newcomer would: the README's command in a fresh clone.
    step "test" in_root bash -c 'cd /root/razg && ./razg.sh test' &&
    # What this release brings, for comparing releases; it fails nothing.
    { in_root bash -c 'dpkg-query -W qt6-base-dev libcli11-dev nlohmann-json3-dev g++ cmake appstream
                       apt-cache show --no-all-versions clang | grep "^Version"' >>"$log" 2>&1 || true; } &&
    # A machine that has the dependencies but no apt: the same command, with the package
    # tools out of reach.
    step "no-apt" in_root bash -c '
        set -euo pipefail
        mkdir -p /tmp/no-apt
        for f in /usr/bin/*; do
            case "${f##*/}" in apt-get|dpkg-query|sudo) ;; *) ln -sf "$f" /tmp/no-apt/ ;; esac
        done
        cd /root/razg
        PATH=/tmp/no-apt ./razg.sh test 2>&1 | tee /tmp/no-apt.log
        grep -q "cannot install packages" /tmp/no-apt.log' &&
    step "deb" in_root bash -c 'cd /root/razg && ./razg.sh deb' &&
    step "installed" in_root bash -c '
        set -euo pipefail
        deb=$(ls -t /root/razg/build/razg_*.deb | head -n 1)
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb"
        appstreamcli validate --no-net /usr/share/metainfo/org.example.razg.metainfo.xml
        version=$(dpkg-query -W -f "\${Version}" razg)
        razg --version | grep -F "$version"
        QT_QPA_PLATFORM=offscreen razg & pid=$!
        sleep 3
        kill -TERM "$pid"
        status=0; wait "$pid" || status=$?
        echo "razg exited with $status on SIGTERM"
        [[ $status -eq 0 ]]
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q razg
        ! command -v razg'
    local status=$?
    echo "steps: ${steps[*]}${failed:+; failed: $failed}" >>"$log"
    return $status
}

# clean_room RELEASE: one line with the verdict and the time; the whole story in a log.
clean_room() {
    local release=$1
    [[ $release =~ ^[a-z]+$ ]] || { echo "razg.sh: clean-room needs a Debian release name, e.g. trixie" >&2; exit 2; }
    [[ $(id -u) -eq 0 ]] || { echo "razg.sh: clean-room needs root: it mounts /proc and /dev into the root" >&2; exit 1; }
    install_missing mmdebstrap debian-archive-keyring
    local cache=${XDG_CACHE_HOME:-~/.cache}/razg
    mkdir -p "$cache"
    local lock
    exec {lock}>"$cache/$release.lock"
    flock --nonblock "$lock" || { echo "razg.sh: another clean-room $release is running" >&2; exit 1; }
    # What a killed run left behind; nothing of it is mounted, since its namespace is gone.
    rm -rf --one-file-system "$cache/$release".run.*
    local tarball=$cache/$release.tar log=$cache/clean-room-$release.log start=$SECONDS
    : >"$log"
    if [[ ! -s $tarball ]]; then
        local mirrors
        mapfile -t mirrors < <(mirror_lines "$release")
        [[ ${#mirrors[@]} -gt 0 ]] || exit 1
        echo "razg.sh: making the $release root once ($cache), from ${mirrors[0]}" >&2
        # In a mount namespace of its own, so that a killed mmdebstrap leaves nothing mounted.
        unshare --mount --propagation private \
            mmdebstrap --mode=root --format=tar --variant=minbase --include=git,ca-certificates \
            "$release" "$tarball.part" "${mirrors[@]}" >>"$log" 2>&1 \
            || { echo "clean-room $release: FAILED making the root ($((SECONDS - start)) s), see $log"; rm -f "$tarball.part"; exit 1; }
        mv "$tarball.part" "$tarball"
    fi
    # Outside the work tree, beside the cached root; --one-file-system keeps rm out of any
    # mount that a killed run might have left.
    local dir
    dir=$(mktemp -d "$cache/$release.run.XXXXXX")
    local status=0
    unshare --mount --propagation private --pid --fork --kill-child \
        bash -c "$(declare -f clean_room_inside); set -uo pipefail; clean_room_inside \"\$@\"" \
        clean-room "$tarball" "$dir" "$root" "$log" || status=$?
    if grep -qs " $dir/" /proc/mounts; then
        echo "razg.sh: $dir is still mounted; not removing it" >&2
        status=1
    else
        rm -rf --one-file-system "$dir"
    fi
    local took=$((SECONDS - start))
    local summary
    summary=$(grep '^steps: ' "$log" | tail -n 1)
    if [[ $status -eq 0 ]]; then
        printf 'clean-room %s: ok in %dm%02ds (%s)\n' "$release" $((took / 60)) $((took % 60)) "${summary#steps: }"
    else
        tail -n 80 "$log"
        printf 'clean-room %s: FAILED after %dm%02ds (%s), log: %s\n' "$release" $((took / 60)) $((took % 60)) \
            "${summary#steps: }" "$log"
        exit 1
    fi
}

verb=${1:-}
case "$verb" in
run)
    install_missing "${build_packages[@]}"
    configure "$root/build" -DBUILD_TESTING=OFF -DRAZG_BENCHMARKS=OFF
    cmake --build "$root/build" --parallel "$jobs" --target razg
    exec "$root/build/bin/razg"
    ;;
table)
    # The companion command line: ./razg.sh table [razg-table options]
    install_missing "${build_packages[@]}"
    configure "$root/build" -DBUILD_TESTING=OFF -DRAZG_BENCHMARKS=OFF
    cmake --build "$root/build" --parallel "$jobs" --target razg-table >&2
    exec "$root/build/bin/razg-table" "${@:2}"
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    run_tests "$root/build" -DBUILD_TESTING=ON -DRAZG_BENCHMARKS=ON
    ;;
sanitize)
    # Clang here, so that this one pass covers both the sanitizers and the second compiler.
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${clang_packages[@]}"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$root/build-clang" -DCMAKE_CXX_COMPILER=clang++ \
            -DBUILD_TESTING=ON -DRAZG_BENCHMARKS=OFF -DRAZG_SANITIZE=ON
    ;;
format)
    install_missing clang-format
    mapfile -t sources < <(git -C "$root" ls-files --cached --others --exclude-standard '*.cpp' '*.h')
    if [[ ${2:-} == --fix ]]; then
        (cd "$root" && clang-format -i "${sources[@]}")
    else
        (cd "$root" && clang-format --dry-run --Werror "${sources[@]}")
        echo "razg.sh: ${#sources[@]} sources formatted as .clang-format says"
    fi
    ;;
bench)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure "$root/build" -DBUILD_TESTING=ON -DRAZG_BENCHMARKS=ON
    cmake --build "$root/build" --parallel "$jobs"
    for b in "$root"/build/bin/*_bench; do QT_QPA_PLATFORM=offscreen "$b"; done
    ;;
deb)
    install_missing "${build_packages[@]}" "${test_packages[@]}" lintian
    configure "$root/build" -DBUILD_TESTING=ON -DRAZG_BENCHMARKS=ON
    cmake --build "$root/build" --parallel "$jobs"
    (cd "$root/build" && cpack -G DEB)
    deb=$(built_deb "$root/build")
    # Debian's own checker has the last word; its informational notes do not fail the build.
    lintian --fail-on error,warning "$deb"
    echo "razg.sh: $deb passes lintian"
    ;;
clean-room)
    [[ $# -eq 2 ]] || { echo "usage: ./razg.sh clean-room bookworm|trixie" >&2; exit 2; }
    clean_room "$2"
    ;;
*)
    sed -n '2,17p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac

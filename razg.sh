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
#   ./razg.sh sanitize   the test suite built with AddressSanitizer and UBSan
#   ./razg.sh format     check the C++ sources against .clang-format (--fix rewrites them)
#   ./razg.sh bench      build and run the benchmarks
#   ./razg.sh deb        build the Debian package in build/
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

build_packages=(build-essential cmake ninja-build pkg-config
                qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation2
                libcli11-dev nlohmann-json3-dev)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev
               desktop-file-utils appstream clang-format dpkg-dev)

install_missing() {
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
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

run_tests() {
    local dir=$1
    shift
    configure "$dir" -DRAZG_WERROR=ON "$@"
    cmake --build "$dir" --parallel "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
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
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$root/build-sanitize" -DBUILD_TESTING=ON -DRAZG_BENCHMARKS=OFF -DRAZG_SANITIZE=ON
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
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure "$root/build" -DBUILD_TESTING=ON -DRAZG_BENCHMARKS=ON
    cmake --build "$root/build" --parallel "$jobs"
    (cd "$root/build" && cpack -G DEB)
    ;;
*)
    sed -n '2,16p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac

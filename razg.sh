#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# One entry point for people and CI alike: it installs what is missing with apt-get, builds
# out of tree, then runs. The longer jobs are scripts of their own in tools/.
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/tools/common.sh"

usage() {
    cat >&2 <<'TEXT'
usage: ./razg.sh VERB [ARGS]

  run                    build and start the calculator (needs a display)
  test                   build and run the whole test suite headless
  table [OPTIONS]        build and run razg-table, the same results as a table in a terminal

For developers:
  sanitize               the test suite built with Clang, AddressSanitizer and UBSan
  fuzz [SECONDS]         the fuzz targets (fuzz/) with libFuzzer, ASan and UBSan, each for
                         SECONDS (30) from its seed corpus; fails on anything found
  format [--fix]         check the C++ sources against .clang-format (--fix rewrites them)
                         and every shell script with shellcheck
  bench                  build and run the benchmarks
  deb                    build the Debian package in build/ and check it with lintian
  clean-room RELEASE     the test command in a fresh minimal Debian (bookworm, trixie), then
                         the package installed into a bare one, used and removed
  windows                the Windows release for XP SP3 to 11, build-windows/razg-VERSION-win32.zip
  windows-test           the Windows build's tests under wine, the XP import check, the
                         zip's checks and its razg.exe under wine set to XP, 7 and 10
  windows-look           the zip's razg.exe under wine on a virtual display, stepped with
                         xdotool, and its screenshots in docs/, in each language (a picture
                         the same pixel for pixel is left as it was)
  web                    the offline page, build-web/razg.html
  release [--check | --sign KEY]
                         as root: dist/razg-VERSION/, the whole release built twice in clean
                         Debian 12 and 13 roots and compared; --sign KEY: and SHA256SUMS.asc,
                         signed by KEY from your keyring; --check: the Windows zip and the
                         page built twice here and compared

Environment:
  RAZG_JOBS=N            build and test with N jobs at once (default: every core, nproc)
TEXT
}

# run_tests PRESET: configure, build and test by CMakePresets.json's presets of that name.
run_tests() {
    local preset=$1
    cd "$razg_root"  # where ctest finds the presets
    step configure configure "$preset"
    step build cmake --build --preset "$preset" --parallel "$razg_jobs"
    step test ctest --preset "$preset" --parallel "$razg_jobs"
}

build_programs() {
    # Only the program writes to stdout: razg-table's output may go to a file.
    step packages install_missing "${build_packages[@]}" >&2
    step configure configure programs
    step build cmake --build "$razg_root/build" --parallel "$razg_jobs" --target "$@" >&2
}

if [[ $# -eq 0 ]]; then
    say "no verb given"
    usage
    exit 2
fi
verb=$1
shift
case "$verb" in
run)
    build_programs razg
    exec "$razg_root/build/bin/razg" "$@"
    ;;
table)
    build_programs razg-table
    exec "$razg_root/build/bin/razg-table" "$@"
    ;;
test)
    step packages install_missing "${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
    run_tests default
    ;;
sanitize)
    # Clang here, so that this one pass covers both the sanitizers and the second compiler.
    step packages install_missing "${build_packages[@]}" "${test_packages[@]}" "${clang_packages[@]}"
    run_tests sanitize
    ;;
fuzz)
    exec "$razg_root/tools/fuzz.sh" "$@"
    ;;
format)
    step packages install_missing "${lint_packages[@]}"
    cd "$razg_root"
    # Listed first, then read: a failed listing must stop here, not check nothing.
    sources=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
    scripts=$(git ls-files --cached --others --exclude-standard '*.sh' '*.bats' '*.bash' .ci/run)
    mapfile -t sources <<<"$sources"
    mapfile -t scripts <<<"$scripts"
    if [[ ${1:-} == --fix ]]; then
        step clang-format clang-format -i "${sources[@]}"
    else
        step clang-format clang-format --dry-run --Werror "${sources[@]}"
        say "${#sources[@]} sources formatted as .clang-format says"
    fi
    # .shellcheckrc adds the optional checks for failures that set -e would not stop at.
    step shellcheck shellcheck -x "${scripts[@]}"
    say "${#scripts[@]} shell scripts pass shellcheck"
    ;;
bench)
    step packages install_missing "${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
    step configure configure default
    step build cmake --build "$razg_root/build" --parallel "$razg_jobs"
    for b in "$razg_root"/build/bin/*_bench; do QT_QPA_PLATFORM=offscreen "$b"; done
    /usr/bin/python3 "$razg_root/bench/page_bench.py" "$razg_root/build/page/razg.html" 20 ru --site "$razg_root/build/page/site"
    ;;
deb)
    step packages install_missing "${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${deb_packages[@]}"
    step configure configure default
    step build cmake --build "$razg_root/build" --parallel "$razg_jobs"
    cd "$razg_root/build"
    # CPack gives the .deb's members its temporary files' modes: umask 022, as
    # dpkg-buildpackage sets it too.
    umask 022
    step package cpack -G DEB
    deb=$(newest_deb "$razg_root/build")
    # Debian's own checker has the last word; its informational notes do not fail the build.
    step lintian lintian --fail-on error,warning "$deb"
    say "$deb passes lintian"
    ;;
clean-room)
    [[ $# -eq 1 ]] || { say "clean-room takes one release, e.g. trixie"; usage; exit 2; }
    exec "$razg_root/tools/clean-room.sh" "$1"
    ;;
windows | windows-test | windows-look)
    exec "$razg_root/tools/windows.sh" "${verb#windows}" "$@"
    ;;
web)
    exec "$razg_root/tools/web.sh" "$@"
    ;;
release)
    exec "$razg_root/tools/release.sh" "$@"
    ;;
*)
    say "unknown verb: $verb"
    usage
    exit 2
    ;;
esac

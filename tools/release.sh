#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# shellcheck disable=SC2317  # the steps' functions are run through step, which shellcheck cannot follow
# razg's release, the same bytes from every machine that makes it, on Debian 12 or 13 alike.
#
#   tools/release.sh            as root: dist/razg-VERSION/ from the committed HEAD: the source,
#                               a .deb for Debian 12 and one for Debian 13, the Windows zip,
#                               the page, SHA256SUMS and razg-VERSION.buildinfo
#   tools/release.sh --sign KEY the same, and SHA256SUMS.asc, SHA256SUMS signed by KEY from the
#                               keyring of the user who ran sudo (tools/sign.sh)
#   tools/release.sh --check    the Windows zip and the page built twice here and compared
#   tools/release.sh --windows  as root: the Windows zip of the work tree, built in a Debian 12
#                               root, into build-windows/ (./razg.sh windows on Debian 13)
#
# Everything but --check is built in clean roots (tools/roots.sh): the source, the Windows zip,
# the page and the Debian 12 package in Debian 12's, whose mingw-w64 makes programs that XP
# loads; the Debian 13 package in Debian 13's. Each file is built twice (tools/build-twice.sh)
# and the release stops, showing the difference with diffoscope, if the two copies differ.
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=tools/roots.sh
. "$razg_root/tools/roots.sh"

version=$(sed -n 's/^project(razg VERSION \([0-9.]*\)$/\1/p' "$razg_root/CMakeLists.txt")
[[ -n $version ]] || die "CMakeLists.txt's project() names no version"

# same_copies DIR1 DIR2 [KEEP]: the two builds made the same files, byte for byte. Else
# diffoscope shows how each differs, the two copies of each go to KEEP/1 and KEEP/2, and this
# fails naming them.
same_copies() {
    local one=$1 two=$2 keep=${3:-} names other file differ=()
    names=$(cd "$one" && find . -type f | LC_ALL=C sort)
    other=$(cd "$two" && find . -type f | LC_ALL=C sort)
    if [[ $names != "$other" ]]; then
        say "the two builds made different files:"
        diff <(echo "$names") <(echo "$other") >&2 || true
        return 1
    fi
    mapfile -t names <<<"$names"
    for file in "${names[@]}"; do
        file=${file#./}
        cmp -s "$one/$file" "$two/$file" && continue
        differ+=("$file")
        say "$file differs between two builds of one source:"
        diffoscope --no-progress --text - "$one/$file" "$two/$file" | head -n 150 >&2 || true
        if [[ -n $keep ]]; then
            mkdir -p "$keep/1" "$keep/2"
            cp "$one/$file" "$keep/1/"
            cp "$two/$file" "$keep/2/"
        fi
    done
    if [[ ${#differ[@]} -gt 0 ]]; then
        say "not reproducible: ${differ[*]}${keep:+ (both copies are in $keep)}"
        return 1
    fi
    say "built twice, the same bytes: ${names[*]#./}"
}

# source_tarball OUT COMMIT: git archive's tar of COMMIT, under razg-VERSION/, gzipped with
# no name or time.
source_tarball() {
    git -C "$razg_root" archive --format=tar --prefix="razg-$version/" "$2" | gzip -9n >"$1/razg-$version.tar.gz"
}

check() {
    step packages install_missing git diffoscope-minimal locales
    local work=$razg_root/build-release commit
    commit=$(git -C "$razg_root" rev-parse HEAD)
    say "the Windows zip and the page of the committed HEAD ${commit:0:12}, built twice in $work"
    rm -rf "$work"
    mkdir -p "$work"
    step source source_tarball "$work" "$commit"
    step "built twice" "$razg_root/tools/build-twice.sh" "$work/razg-$version.tar.gz" "$work/builds" "$work/out" windows
    step compare same_copies "$work/out/1" "$work/out/2"
}

# The rest runs as root, in a mount and PID namespace of its own (in_namespace): whatever is
# mounted or started in the roots goes away with it, even when it is killed.

# build_in ROOT TARBALL KIND...: the release's own build-twice.sh, taken from TARBALL, builds
# KINDs twice inside ROOT, into ROOT/root/out/1 and 2.
build_in() {
    local root=$1 tarball=$2
    shift 2
    cp "$tarball" "$root/root/"
    tarball=/root/${tarball##*/}
    in_root "$root" tar -C /root -xzf "$tarball"
    in_root "$root" "/root/razg-$version/tools/build-twice.sh" "$tarball" /root/work /root/out "$@"
}

# installed ROOT: every package in ROOT with its exact version, as Debian's .buildinfo lists them.
installed() {
    # shellcheck disable=SC2016  # dpkg-query expands the ${...} in its format itself
    in_root "$1" dpkg-query -W -f '${Package} (= ${Version}),\n' | LC_ALL=C sort
}

release_inside() {
    local work=$1 dist=$2 commit=$3
    step_log=$4
    local keep=$dist.differs
    trap 'unmount_all; echo "steps: ${step_times[*]}${step_name:+; failed: $step_name}" >>"$step_log"' EXIT
    local b=$work/bookworm t=$work/trixie copy
    step "Debian 12 root" unpack "$razg_cache/bookworm.tar" "$b"
    step clone git clone -q --no-hardlinks "$razg_root" "$b/root/razg.git"
    # The source twice, in two umasks and time zones, by Debian 12's git and gzip.
    for copy in 1:022:UTC 2:077:PETT-12; do
        IFS=: read -r copy mask zone <<<"$copy"
        mkdir -p "$b/root/source/$copy"
        step "source $copy" in_root "$b" TZ="$zone" /bin/sh -c "umask $mask && cd /root/razg.git &&
            git archive --format=tar --prefix=razg-$version/ $commit | gzip -9n >/root/source/$copy/razg-$version.tar.gz"
    done
    step "source alike" same_copies "$b/root/source/1" "$b/root/source/2" "$keep"
    local tarball=$b/root/source/1/razg-$version.tar.gz
    step "Debian 12 builds" build_in "$b" "$tarball" windows deb
    step "Debian 12 alike" same_copies "$b/root/out/1" "$b/root/out/2" "$keep"
    step "Debian 13 root" unpack "$razg_cache/trixie.tar" "$t"
    step "Debian 13 builds" build_in "$t" "$tarball" deb
    step "Debian 13 alike" same_copies "$t/root/out/1" "$t/root/out/2" "$keep"
    # Each package installed into a bare root of its release, with its Depends alone, used
    # and removed: the clean room's check, from the release's own source.
    local suite deb
    for suite in bookworm trixie; do
        deb=$(find "$work/$suite/root/out/1" -name 'razg_*.deb')
        step "$suite bare root" unpack "$razg_cache/$suite-minbase.tar" "$work/$suite-bare"
        cp "$deb" "$work/$suite/root/razg-$version/tools/clean-room-steps.sh" "$work/$suite-bare/root/"
        step "$suite installed" in_root "$work/$suite-bare" /root/clean-room-steps.sh installed "/root/${deb##*/}"
    done

    cp "$tarball" "$b/root/out/1/"* "$t/root/out/1/"* "$dist/"
    chmod 644 "$dist"/*
    (cd "$dist" && LC_ALL=C sha256sum -- * >SHA256SUMS)
    installed "$b" >"$work/bookworm.installed"
    installed "$t" >"$work/trixie.installed"
    buildinfo "$commit" "$work" >"$dist/razg-$version.buildinfo"
}

# What the release was made of and from, after Debian's .buildinfo: the source commit, the time
# the files carry, each root's release and every package installed in it with its version.
buildinfo() {
    local commit=$1 work=$2 suite epoch
    epoch=$(changelog_epoch)
    cat <<TEXT
Format: 1.0
Source: razg
Version: $version
Git-Commit: $commit
Source-Date-Epoch: $epoch
Build-Architecture: amd64
Build-Roots:
 bookworm (Debian 12): the source, the Windows zip, the page, the site, the Debian 12 package
 trixie (Debian 13): the Debian 13 package
Checksums-Sha256:
TEXT
    sed 's/^\([0-9a-f]*\)  \(.*\)$/ \1 \2/' "$dist/SHA256SUMS"
    # The compilers, Qt, mingw-w64, the WebAssembly libraries and CMake first, then everything.
    local tools='^(g\+\+-[0-9]+|g\+\+-mingw-w64-i686-win32|gcc-mingw-w64-i686-win32-runtime|mingw-w64-i686-dev|binutils-mingw-w64-i686|qt6-base-dev|clang-[0-9]+|lld-[0-9]+|wasi-libc|libc\+\+-[0-9]+-dev-wasm32|cmake|python3) '
    for suite in bookworm trixie; do
        echo "Build-Tools-$suite:"
        grep -E "$tools" "$work/$suite.installed" | sed 's/^/ /; $s/,$//'
    done
    for suite in bookworm trixie; do
        echo "Installed-Build-Depends-$suite:"
        sed 's/^/ /; $s/,$//' "$work/$suite.installed"
    done
}

# The work tree as it is, committed or not, built for Windows in the Debian 12 root once.
windows_inside() {
    local work=$1 name
    trap unmount_all EXIT
    unpack "$razg_cache/bookworm.tar" "$work/bookworm"
    mkdir "$work/bookworm/root/razg"
    git -C "$razg_root" ls-files -z --cached --others --exclude-standard |
        tar -C "$razg_root" --null -T - -c | tar -C "$work/bookworm/root/razg" -x
    in_root "$work/bookworm" /root/razg/tools/windows.sh
    name=$(<"$work/bookworm/root/razg/build-windows/build/release-name.txt")
    mkdir -p "$razg_root/build-windows"
    rm -rf "$razg_root/build-windows/$name" "$razg_root/build-windows/$name.zip"
    cp -r "$work/bookworm/root/razg/build-windows/$name" "$work/bookworm/root/razg/build-windows/$name.zip" \
        "$razg_root/build-windows/"
    say "$razg_root/build-windows/$name.zip, built in Debian 12"
}

case "${1:-}" in
--inside)
    shift
    release_inside "$@"
    exit
    ;;
--windows-inside)
    windows_inside "$2"
    exit
    ;;
--check)
    check
    exit
    ;;
--windows | "") ;;
--sign)
    sign_key=${2:-}
    if [[ -z $sign_key ]]; then
        say "--sign needs a KEY: the fingerprint, key ID or user ID of a secret key"
        exit 2
    fi
    ;;
*)
    sed -n '6,13p' "$0" >&2
    exit 2
    ;;
esac

uid=$(id -u)
[[ $uid -eq 0 ]] || die "this needs root: it builds in clean Debian roots, mounting /proc and /dev into them"
if [[ ${1:-} == --windows ]]; then
    install_missing "${clean_room_packages[@]}"
    lock_cache windows-root
    make_root bookworm "$razg_cache/bookworm.tar" git ca-certificates
    work=$(mktemp -d "$razg_cache/windows.run.XXXXXX")
    in_namespace "$work" "$razg_root/tools/release.sh" --windows-inside "$work"
    exit "$namespace_status"
fi
install_missing "${release_packages[@]}" git
if [[ -n ${sign_key:-} ]]; then
    install_missing "${sign_packages[@]}"
    # The key is there and signs, or the release stops here, before anything is built.
    "$razg_root/tools/sign.sh" check "$sign_key"
fi
lock_cache release
commit=$(git -C "$razg_root" rev-parse HEAD)
changes=$(git -C "$razg_root" status --porcelain --untracked-files=no)
[[ -z $changes ]] || say "the release is of the committed HEAD ${commit:0:12}; the changes not committed are not in it"
dist=$razg_root/dist/razg-$version
step_log=$razg_cache/release.log
: >"$step_log"
start=$SECONDS
verdict() {
    local status=$? summary
    summary=$(run_summary "$step_log" "$start")
    if [[ $status -eq 0 ]]; then
        echo "release $version of ${commit:0:12}: ok in $summary"
        echo "$dist:"
        (cd "$dist" && ls -l -- *)
        cat "$dist/SHA256SUMS"
    else
        tail -n 200 "$step_log"
        echo "release $version: FAILED after $summary, log: $step_log"
    fi
}
trap verdict EXIT
for suite in bookworm trixie; do
    step "$suite root" make_root "$suite" "$razg_cache/$suite.tar" git ca-certificates
    step "$suite minbase root" make_root "$suite" "$razg_cache/$suite-minbase.tar"
done
rm -rf "$dist" "$dist.differs"
mkdir -p "$dist"
rm -rf --one-file-system "$razg_cache"/release.run.*
work=$(mktemp -d "$razg_cache/release.run.XXXXXX")
in_namespace "$work" "$razg_root/tools/release.sh" --inside "$work" "$dist" "$commit" "$step_log"
if [[ $namespace_status -ne 0 ]]; then
    rm -rf "$dist"
    exit "$namespace_status"
fi
if [[ -n ${sign_key:-} ]]; then
    step sign "$razg_root/tools/sign.sh" sign "$sign_key" "$dist/SHA256SUMS"
fi

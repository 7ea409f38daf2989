#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# shellcheck disable=SC2317  # the steps' functions are run through step, which shellcheck cannot follow
# The README's test command in a fresh minimal Debian, as a newcomer would run it; the same
# with the package tools out of reach; the Debian package built there and checked by lintian;
# then that package installed into a second fresh root that has nothing but its Depends.
#
#   tools/clean-room.sh RELEASE      as root; e.g. bookworm or trixie
#
# It prints one line: the verdict, the time and each step's time. The whole story goes to
# ${XDG_CACHE_HOME:-~/.cache}/razg/clean-room-RELEASE.log; the minimal roots are kept there
# as tarballs (delete them to start afresh).
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=tools/roots.sh
. "$razg_root/tools/roots.sh"

inside() {
    local build_tar=$1 bare_tar=$2 work=$3
    step_log=$4
    trap 'unmount_all; echo "steps: ${step_times[*]}${step_name:+; failed: $step_name}" >>"$step_log"' EXIT
    local build=$work/build bare=$work/bare steps=/root/razg/tools/clean-room-steps.sh
    step "build root" unpack "$build_tar" "$build"
    step clone git clone -q --no-hardlinks "$razg_root" "$build/root/razg"
    step test in_root "$build" "$steps" test
    step no-apt in_root "$build" "$steps" no-apt
    step deb in_root "$build" "$steps" deb
    step "bare root" unpack "$bare_tar" "$bare"
    step installed install_into_bare "$build" "$bare"
}

# The package and the steps' script go into the bare root, and nothing else of the tree.
install_into_bare() {
    local build=$1 bare=$2 deb
    deb=$(newest_deb "$build/root/razg/build")
    cp "$deb" "$bare/root/"
    deb=${deb##*/}
    cp "$razg_root/tools/clean-room-steps.sh" "$bare/root/"
    in_root "$bare" /root/clean-room-steps.sh installed "/root/$deb"
}

if [[ ${1:-} == --inside ]]; then
    shift
    inside "$@"
    exit
fi

[[ $# -eq 1 && $1 =~ ^[a-z]+$ ]] || { echo "usage: tools/clean-room.sh RELEASE (e.g. trixie)" >&2; exit 2; }
release=$1
uid=$(id -u)
[[ $uid -eq 0 ]] || die "the clean room needs root: it mounts /proc and /dev into the roots"
install_missing "${clean_room_packages[@]}"
lock_cache "clean-room-$release"
# What a killed run left behind; nothing of it is mounted, since its namespace is gone.
rm -rf --one-file-system "$razg_cache/$release".run.*
step_log=$razg_cache/clean-room-$release.log
: >"$step_log"
start=$SECONDS
# The one line this prints, also when a step fails: the verdict, the time and each step's.
verdict() {
    local status=$? summary
    summary=$(run_summary "$step_log" "$start")
    if [[ $status -eq 0 ]]; then
        echo "clean-room $release: ok in $summary"
    else
        tail -n 80 "$step_log"
        echo "clean-room $release: FAILED after $summary, log: $step_log"
    fi
}
trap verdict EXIT
build_tar=$razg_cache/$release.tar bare_tar=$razg_cache/$release-minbase.tar
for tarball in "$build_tar" "$bare_tar"; do
    [[ -s $tarball ]] || say "making the $release root ${tarball##*/} once"
done
step "$release root" make_root "$release" "$build_tar" git ca-certificates
step "$release minbase root" make_root "$release" "$bare_tar"

# Outside the work tree, beside the cached roots.
work=$(mktemp -d "$razg_cache/$release.run.XXXXXX")
in_namespace "$work" "$razg_root/tools/clean-room.sh" --inside "$build_tar" "$bare_tar" "$work" "$step_log"
exit "$namespace_status"

#!/usr/bin/env bats
# shellcheck disable=SC2016,SC2154  # stand-ins' bodies expand when they run; use_copy (stand_ins.bash) sets tree and calls
# tools/clean-room.sh with its roots cached, run through stand-ins for everything that would
# need root: unshare, tar, mount, chroot.

setup() {
    load stand_ins
    use_copy
    # Root as far as the script can tell; nothing here is run as root for real.
    stand_in id 'echo 0'
    dpkg_knows_all
    stand_in unshare 'while [[ $1 == -* ]]; do [[ $1 == --propagation ]] && shift; shift; done; exec "$@"'
    # A root unpacked: the folders the script mounts and writes into.
    stand_in tar 'mkdir -p "$2/proc" "$2/dev" "$2/etc" "$2/root"'
    stand_in mount
    stand_in umount
    stand_in chroot
    stand_in git
    stand_in mmdebstrap 'exit 1'
    mkdir -p "${XDG_CACHE_HOME}/razg"
    echo root >"${XDG_CACHE_HOME}/razg/trixie.tar"
    echo root >"${XDG_CACHE_HOME}/razg/trixie-minbase.tar"
}

@test "tar failing while the bare root is unpacked: nothing is mounted into it, and the run fails there" {
    stand_in tar '[[ $5 == *minbase* ]] && { echo "tar: Unexpected EOF in archive" >&2; exit 2; }
mkdir -p "$2/proc" "$2/dev" "$2/etc" "$2/root"'
    run "${tree}/tools/clean-room.sh" trixie
    failed_in "bare root" "tar -C" 2
    [[ ${lines[-1]} == "clean-room trixie: FAILED after "*"failed: bare root), log: "* ]]
    # The steps before it ran, and no mount followed the failed extraction.
    [[ $(grep -c '^chroot ' "${calls}") -eq 3 ]]
    [[ $(sed -n '/^tar .*minbase/,$p' "${calls}" | grep -c '^mount ') -eq 0 ]]
}

@test "mount refused: the run stops there, and nothing is run in the root" {
    failing mount 32 "only root can do that"
    run "${tree}/tools/clean-room.sh" trixie
    failed_in "build root" 'mount -t proc proc' 32
    [[ ${lines[-1]} == "clean-room trixie: FAILED after "*"failed: build root), log: "* ]]
    [[ $(grep -c '^mount ' "${calls}") -eq 1 ]]
    not_called git
    not_called chroot
}

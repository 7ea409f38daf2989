# shellcheck shell=bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# Minimal Debian roots, made by mmdebstrap from this machine's own mirror and kept as
# tarballs in the cache, unpacked for a run and entered with chroot: what the clean room and
# the release share. Sourced after tools/common.sh, as root, inside a mount namespace of the
# caller's own (unshare --mount), so that whatever is mounted goes away with it.

# make_root RELEASE TARBALL [PACKAGE...]: a minbase root with PACKAGEs, made once.
make_root() {
    local release=$1 tarball=$2 include mirrors
    shift 2
    [[ -s $tarball ]] && return 0
    mirrors=$(mirror_lines "$release")
    mapfile -t mirrors <<<"$mirrors"
    include=$(IFS=,; echo "$*")
    echo "making the $release root ${tarball##*/} from ${mirrors[0]}"
    rm -f "$tarball.part"
    # In a mount namespace of its own, so that a killed mmdebstrap leaves nothing mounted.
    unshare --mount --propagation private \
        mmdebstrap --mode=root --format=tar --variant=minbase ${include:+--include="$include"} \
        "$release" "$tarball.part" "${mirrors[@]}"
    mv "$tarball.part" "$tarball"
}

# in_namespace WORK COMMAND...: COMMAND (a script that unpacks roots into the folder WORK)
# in a mount and PID namespace of its own, so that whatever it mounts or starts goes with it,
# even when it is killed; then WORK is removed, unless something is still mounted there.
# COMMAND's exit status, or 1 for that, is left in namespace_status.
namespace_status=0
# shellcheck disable=SC2034  # namespace_status is read by the callers
in_namespace() {
    local work=$1
    shift
    namespace_status=0
    unshare --mount --propagation private --pid --fork --kill-child "$@" || namespace_status=$?
    if grep -qs " $work/" /proc/mounts; then
        say "$work is still mounted; not removing it"
        namespace_status=1
        return 0
    fi
    # --one-file-system keeps rm out of any mount that a killed run might have left.
    rm -rf --one-file-system "$work"
}

# What unpack mounted; the caller's namespace takes it away even when the caller is killed.
mounted=()
unmount_all() {
    local dir
    for dir in "${mounted[@]}"; do umount --recursive "$dir/dev" "$dir/proc" 2>/dev/null || true; done
}

# unpack TARBALL DIR: a root ready for chroot, with /proc, /dev and name resolution.
unpack() {
    local tarball=$1 dir=$2
    mkdir "$dir"
    tar -C "$dir" --numeric-owner -xpf "$tarball"
    mounted+=("$dir")
    mount -t proc proc "$dir/proc"
    mount --rbind /dev "$dir/dev"
    mount --make-rslave "$dir/dev"
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
    # What every installed Debian has and a bare root lacks: a name for the loopback, which
    # the browser tests' driver is reached by.
    [[ -e $dir/etc/hosts ]] || printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$dir/etc/hosts"
}

# in_root DIR [NAME=VALUE...] COMMAND...: COMMAND in that root, with a clean environment and
# those variables.
in_root() {
    local dir=$1
    shift
    chroot "$dir" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}


# run_summary LOG START: the time since START and each step's, for the one line a job in the
# roots prints at its end: the steps run here, then those its namespace wrote to LOG as
# "steps: ..."; or the step here that failed.
run_summary() {
    local log=$1 took=$((SECONDS - $2)) inside
    inside=$(grep '^steps: ' "$log" | tail -n 1 || true)
    inside=${inside#steps: }
    printf '%dm%02ds (%s)\n' $((took / 60)) $((took % 60)) \
        "${step_name:+failed: $step_name}${step_name:-${step_times[*]} $inside}"
}

# shellcheck shell=bash
# shellcheck disable=SC2034  # what is set here is read by the scripts that source it
# What razg.sh and the scripts in tools/ share: installing Debian packages, the machine's
# own apt mirror, and timed steps.  Sourced, never run.

# A failure inside $(...) stops the script too.
shopt -s inherit_errexit

razg_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
razg_jobs=$(nproc 2>/dev/null || echo 2)
razg_cache=${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/razg

# This machine's Debian release, e.g. bookworm.
codename() { sed -n 's/^VERSION_CODENAME=//p' /etc/os-release 2>/dev/null; }

# Every package a verb needs, by set, and what each stands for elsewhere.
# shellcheck source=tools/dependencies.sh
. "$razg_root/tools/dependencies.sh"

say() { echo "${0##*/}: $*" >&2; }
die() { say "$@"; exit 1; }

said_no_apt=false
# install_missing PACKAGE...: installs those not yet installed, with apt-get (through sudo
# when not root).  Without apt, says once what the build needs and goes on.
install_missing() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        if ! $said_no_apt; then
            said_no_apt=true
            say "no apt-get or dpkg-query here, so I cannot install packages."
            say "this needs, by upstream name:"
            local pkg
            for pkg in "$@"; do
                [[ -n ${upstream[$pkg]:-} ]] && echo "  - ${upstream[$pkg]}" >&2
            done
            say "going on; CMake will name what is missing."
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
        command -v sudo >/dev/null || die "need root or sudo to install: ${missing[*]}"
        sudo=(sudo)
    fi
    say "installing ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# newest_deb DIR: the package cpack made last in DIR.
newest_deb() {
    local deb
    deb=$(find "$1" -maxdepth 1 -name 'razg_*.deb' -printf '%T@ %p\n' | sort -n | tail -n 1 | cut -d' ' -f2-)
    [[ -n $deb ]] || { say "cpack made no .deb in $1"; return 1; }
    echo "$deb"
}

# mirror_lines RELEASE [TYPE]: one-line apt sources for RELEASE (TYPE deb or deb-src), made
# from this machine's own: the archive that serves this machine's release, and its -updates
# and -security suites where this machine uses them.
mirror_lines() {
    local release=$1 type=${2:-deb} own uri suite code name
    own=$(codename)
    [[ -n $own ]] || { say "/etc/os-release names no release codename"; return 1; }
    local main="" updates="" security=""
    # apt reads both source formats (one-line and deb822); it lists what they resolve to.
    # shellcheck disable=SC2016  # apt expands the $(...) in its format itself
    while IFS='|' read -r uri suite code; do
        for name in "$code" "$suite"; do
            case "$name" in
            "$own") main="$type ${uri%/} $release main"; break ;;
            "$own-updates") updates="$type ${uri%/} $release-updates main"; break ;;
            "$own-security") security="$type ${uri%/} $release-security main"; break ;;
            esac
        done
    done < <(apt-get indextargets --format '$(REPO_URI)|$(RELEASE)|$(CODENAME)' 'Created-By: Packages')
    [[ -n $main ]] || { say "no apt source of this machine serves $own; cannot pick a mirror"; return 1; }
    printf '%s\n' "$main" ${updates:+"$updates"} ${security:+"$security"}
}

# lock_cache NAME: holds an exclusive lock on the cache entry NAME until the script ends.
lock_cache() {
    mkdir -p "$razg_cache"
    local fd
    exec {fd}>"$razg_cache/$1.lock"
    flock --nonblock "$fd" || die "another run is using $razg_cache/$1"
}

# configure DIR [cmake args...]: a folder keeps the generator it was made with; a new one
# uses Ninja where there is one. The build type is RelWithDebInfo unless ARGS name another.
configure() {
    local dir=$1 generator=()
    shift
    [[ ! -f $dir/CMakeCache.txt ]] && command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$razg_root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# Timed steps: step NAME COMMAND... runs COMMAND into $step_log and records its time in
# step_times; on failure it records the name in step_failed and returns non-zero.
step_times=()
step_failed=""
step_log=/dev/stderr
step() {
    local name=$1 start=$SECONDS
    shift
    echo "=== $name" >>"$step_log"
    if "$@" >>"$step_log" 2>&1; then
        echo "=== $name: ok in $((SECONDS - start)) s" >>"$step_log"
        step_times+=("$name $((SECONDS - start))s")
    else
        echo "=== $name: FAILED after $((SECONDS - start)) s" >>"$step_log"
        step_failed=$name
        return 1
    fi
}

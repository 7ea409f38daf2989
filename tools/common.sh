# shellcheck shell=bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# shellcheck disable=SC2034  # what is set here is read by the scripts that source it
# What razg.sh and the scripts in tools/ share: installing Debian packages, the machine's
# own apt mirror, and timed steps.  Sourced, never run.

# A failure inside $(...) stops the script too.
shopt -s inherit_errexit

razg_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
razg_jobs=${RAZG_JOBS:-$(nproc 2>/dev/null || echo 2)}
razg_cache=${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/razg

# This machine's Debian release, e.g. bookworm; the scripts' tests name another's os-release.
codename() { sed -n 's/^VERSION_CODENAME=//p' "${RAZG_OS_RELEASE:-/etc/os-release}" 2>/dev/null; }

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
    local missing=() pkg status uid
    for pkg in "$@"; do
        # dpkg-query fails for a package it has never heard of: that one is missing too.
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null) || true
        [[ $status == 'install ok installed' ]] || missing+=("$pkg")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    uid=$(id -u)
    if [[ $uid -ne 0 ]]; then
        command -v sudo >/dev/null || die "need root or sudo to install: ${missing[*]}"
        sudo=(sudo)
    fi
    say "installing ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# newest_deb DIR: the package cpack made last in DIR.
newest_deb() {
    local deb="" file
    for file in "$1"/razg_*.deb; do
        if [[ -f $file && (-z $deb || $file -nt $deb) ]]; then deb=$file; fi
    done
    [[ -n $deb ]] || { say "cpack made no .deb in $1"; return 1; }
    echo "$deb"
}

# mirror_lines RELEASE [TYPE]: one-line apt sources for RELEASE (TYPE deb or deb-src), made
# from this machine's own: the archive that serves this machine's release, and its -updates
# and -security suites where this machine uses them.
mirror_lines() {
    local release=$1 type=${2:-deb} own targets uri suite code name
    own=$(codename)
    [[ -n $own ]] || { say "/etc/os-release names no release codename"; return 1; }
    local main="" updates="" security=""
    # apt reads both source formats (one-line and deb822); it lists what they resolve to.
    # shellcheck disable=SC2016  # apt expands the $(...) in its format itself
    targets=$(apt-get indextargets --format '$(REPO_URI)|$(RELEASE)|$(CODENAME)' 'Created-By: Packages')
    while IFS='|' read -r uri suite code; do
        for name in "$code" "$suite"; do
            case "$name" in
            "$own") main="$type ${uri%/} $release main"; break ;;
            "$own-updates") updates="$type ${uri%/} $release-updates main"; break ;;
            "$own-security") security="$type ${uri%/} $release-security main"; break ;;
            esac
        done
    done <<<"$targets"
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

# configure PRESET [cmake args...]: the build folder that CMakePresets.json gives PRESET,
# configured with its settings, which are written there and nowhere else. A new folder uses
# Ninja where there is one (else CMake's default generator); an old one keeps its own.
configure() {
    local preset=$1
    shift
    if [[ -z ${CMAKE_GENERATOR:-} ]] && command -v ninja >/dev/null; then export CMAKE_GENERATOR=Ninja; fi
    cmake -S "$razg_root" --preset "$preset" "$@" >/dev/null
}

# Every failing command ends the script (set -e), and this says in one line where: the step,
# the command and its exit status. -E hands the trap on to functions and subshells.  Bash
# ignores set -e in whatever runs as a condition (if, while, !, && and || but the last), down
# through every function it calls, so a step is never run as one: shellcheck's SC2310 and
# SC2311 (see .shellcheckrc) keep it that way.
set -E
on_failure() {
    local status=$1 command=$2 where="${BASH_SOURCE[1]##*/} line ${BASH_LINENO[0]}"
    local failed="'$command' failed with exit status $status ($where)"
    # What a step runs directly is its command; a function that returned non-zero elsewhere
    # is known by where it was called, which in a subshell or $(...) the shell outside names.
    if [[ ${FUNCNAME[1]} == step ]]; then
        failed="'$step_command' failed with exit status $status"
    elif [[ $command == return* ]]; then
        [[ $BASH_SUBSHELL -eq 0 ]] || return 0
        failed="the function called at $where returned $status"
    fi
    say "${step_name:+step \"$step_name\": }$failed"
}
trap 'on_failure $? "$BASH_COMMAND"' ERR

# Timed steps: step NAME COMMAND... runs COMMAND, with its output into $step_log when that is
# set, and records its time in step_times.  A failure in it ends the script with step_name
# still set, for whatever reports at exit.
step_times=()
step_name=""
step_command=""
step_log=""
step() {
    local start=$SECONDS
    step_name=$1
    shift
    step_command=$*
    if [[ -n $step_log ]]; then
        {
            echo "=== $step_name"
            "$@"
            echo "=== $step_name: ok in $((SECONDS - start)) s"
        } >>"$step_log" 2>&1
    else
        "$@"
    fi
    step_times+=("$step_name $((SECONDS - start))s")
    step_name=""
}

# The time of packaging/changelog's newest entry, in seconds since 1970 (its sign-off line
# " -- NAME <MAIL>  Tue, 15 Dec 2026 12:00:00 +0000"): the one time that a release carries,
# so that every build of one source gives the same bytes.
changelog_epoch() {
    local signoff
    signoff=$(grep -m 1 '^ -- ' "$razg_root/packaging/changelog") || { say "packaging/changelog has no sign-off line"; return 1; }
    date -u -d "${signoff##*>  }" +%s
}

# compiled_locale NAME...: the locales NAME.UTF-8 (e.g. ru_RU), compiled once into the cache
# and reached through LOCPATH, so that the system's own are left as they are.
compiled_locale() {
    local locales=$razg_cache/locale name
    for name in "$@"; do
        [[ -s $locales/$name.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES ]] && continue
        mkdir -p "$locales"
        # localedef warns about the sources' details and exits 1 for that alone.
        localedef -i "$name" -f UTF-8 "$locales/$name.UTF-8" >/dev/null 2>&1 || true
        [[ -s $locales/$name.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES ]] || die "localedef could not make $name.UTF-8"
    done
    export LOCPATH=$locales
}

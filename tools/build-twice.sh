#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# Two builds of one source tarball on this system, as unlike as one machine allows: another
# folder and depth, time zone, umask, locale and number of jobs, and some minutes apart. The
# caller compares what they made (tools/release.sh); a release is what both made alike.
#
#   tools/build-twice.sh SOURCE.tar.gz WORK OUT KIND...
#
# KIND is windows (the Windows zip, the page and the site) or deb (the Debian package for this Debian
# release, its version marked +debN). Copy N's files go to OUT/N/; WORK holds the builds.
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# one KIND OUT: in an unpacked copy (this script's own tree), KIND's files into OUT.
one() {
    local kind=$1 into=$2 name
    cd "$razg_root"  # where cmake finds the presets
    case "$kind" in
    windows)
        "$razg_root/tools/windows.sh"
        name=$(<"$razg_root/build-windows/build/release-name.txt")
        cp "$razg_root/build-windows/$name.zip" "$into/"
        # The page as the zip holds it: on Debian 13 both were made in a Debian 12 root.
        cp "$razg_root/build-windows/$name/razg.html" "$into/${name%-win32}.html"
        # And the site made of it, by the same build (tools/web.sh).
        cp "$razg_root/build-web/${name%-win32}-site.zip" "$into/"
        ;;
    deb)
        local id
        id=$(sed -n 's/^VERSION_ID="\{0,1\}\([0-9]*\).*/\1/p' /etc/os-release)
        [[ -n $id ]] || die "/etc/os-release names no Debian version"
        step packages install_missing "${build_packages[@]}" "${web_build_packages[@]}" "${deb_build_packages[@]}"
        step configure configure programs -DRAZG_DEB_SUFFIX="+deb$id"
        step build cmake --build "$razg_root/build" --parallel "$razg_jobs"
        # CPack gives the .deb's members its temporary files' modes: umask 022, as
        # dpkg-buildpackage sets it too.
        (cd "$razg_root/build" && umask 022 && cpack -G DEB >/dev/null)
        name=$(newest_deb "$razg_root/build")
        cp "$name" "$into/"
        ;;
    *) die "unknown kind: $kind (windows or deb)" ;;
    esac
}

if [[ ${1:-} == --one ]]; then
    one "$2" "$3"
    exit
fi
[[ $# -ge 4 ]] || { sed -n '7,10p' "$0" >&2; exit 2; }
tarball=$(realpath "$1") work=$2 out=$3
shift 3
mkdir -p "$work" "$out"
work=$(realpath "$work")
out=$(realpath "$out")
epoch=$(changelog_epoch)
jobs=$(nproc 2>/dev/null || echo 2)
install_missing locales
compiled_locale ru_RU
# Copy 2: a deeper folder of another name, a time zone 12 hours off UTC, a umask that keeps
# everything private, Russian messages and sorting, and more jobs than processors.
settings=(
    "1|$work/1|UTC|022|C.UTF-8|$jobs"
    "2|$work/2/other/deeper/folder|PETT-12|077|ru_RU.UTF-8|$((jobs + 2))"
)
for entry in "${settings[@]}"; do
    IFS='|' read -r copy dir zone mask locale copy_jobs <<<"$entry"
    rm -rf "$dir" "${out:?}/$copy"
    mkdir -p "$dir" "$out/$copy"
    tar -C "$dir" -xzf "$tarball"
    tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d)
    for kind in "$@"; do
        say "copy $copy of $kind: in $tree, TZ=$zone, umask $mask, LANG=$locale, $copy_jobs jobs"
        (
            umask "$mask"
            unset LANGUAGE LC_ALL LC_MESSAGES
            export TZ=$zone LANG=$locale RAZG_JOBS=$copy_jobs SOURCE_DATE_EPOCH=$epoch \
                QT_RCC_SOURCE_DATE_OVERRIDE=$epoch
            "$tree/tools/build-twice.sh" --one "$kind" "$out/$copy"
        )
    done
done

#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# The clean room's steps, run inside its roots (tools/clean-room.sh runs them there).
#
#   clean-room-steps.sh test            the README's test command in the fresh clone
#   clean-room-steps.sh no-apt          the same with apt-get, dpkg-query and sudo out of reach
#   clean-room-steps.sh deb             the Debian package, checked by lintian and appstreamcli
#   clean-room-steps.sh installed DEB   in a bare root: DEB installed with nothing but its
#                                       Depends, used, and removed
set -eEuo pipefail
# It runs alone in the bare root, without tools/common.sh: the same one line on a failure.
trap 'echo "${0##*/}: '"'"'$BASH_COMMAND'"'"' failed with exit status $? (line $LINENO)" >&2' ERR

clone=/root/razg

installed() {
    local deb=$1 before after
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    before=$(dpkg-query -W -f '${Package}\n' | wc -l)
    apt-get install -y -q --no-install-recommends "$deb"
    after=$(dpkg-query -W -f '${Package}\n' | wc -l)
    echo "apt installed $((after - before)) packages for razg: $before before, $after after"

    local version
    version=$(dpkg-query -W -f '${Version}' razg)
    # A release's package says which Debian it is for (+deb12); the program does not.
    razg --version | grep -F "${version%%+*}"
    local row
    row=$(razg-table --percent 30 --columns percent,cpu_mhz,rating)
    echo "$row"
    grep -q '2340 МГц  *3900+' <<<"$row"
    local file
    for file in /usr/share/man/man1/razg.1.gz /usr/share/man/man1/razg-table.1.gz \
        /usr/share/applications/org.example.razg.desktop /usr/share/metainfo/org.example.razg.metainfo.xml \
        /usr/share/razg/razg.html \
        "$(dpkg -L qt6-translations-l10n | grep '/qtbase_ru\.qm$')"; do
        [[ -s $file ]] || { echo "missing: $file" >&2; return 1; }
        echo "in place: $file"
    done

    QT_QPA_PLATFORM=offscreen razg &
    local pid=$! status=0
    sleep 3
    kill -TERM "$pid"
    wait "$pid" || status=$?
    echo "razg exited with $status on SIGTERM"
    [[ $status -eq 0 ]]

    apt-get purge -y -q razg
    ! command -v razg
}

case "${1:-}" in
test)
    cd "$clone"
    ./razg.sh test
    # What this release brings, for comparing releases; it fails nothing.
    dpkg-query -W qt6-base-dev libcli11-dev nlohmann-json3-dev g++ cmake appstream || true
    ;;
no-apt)
    # A machine that has the dependencies but no apt.
    mkdir -p /tmp/no-apt
    for f in /usr/bin/*; do
        case "${f##*/}" in apt-get | dpkg-query | sudo) ;; *) ln -sf "$f" /tmp/no-apt/ ;; esac
    done
    cd "$clone"
    PATH=/tmp/no-apt ./razg.sh test 2>&1 | tee /tmp/no-apt.log
    grep -q "cannot install packages" /tmp/no-apt.log
    ;;
deb)
    cd "$clone"
    ./razg.sh deb
    deb=$(find build -maxdepth 1 -name 'razg_*.deb' -printf '%T@ %p\n' | sort -n | tail -n 1 | cut -d' ' -f2-)
    rm -rf /tmp/unpacked
    dpkg-deb -x "$deb" /tmp/unpacked
    appstreamcli validate --no-net /tmp/unpacked/usr/share/metainfo/org.example.razg.metainfo.xml
    ;;
installed)
    [[ $# -eq 2 ]] || { echo "usage: clean-room-steps.sh installed DEB" >&2; exit 2; }
    installed "$2"
    ;;
*)
    sed -n '3,9p' "$0" >&2
    exit 2
    ;;
esac

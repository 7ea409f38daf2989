#!/usr/bin/env bash
# Runs razg on a private X server with its own session and accessibility buses, and drives
# its window through AT-SPI with accessibility_bus_test.py: value writes must be refused, the Increase
# and Decrease actions must step within the limits, and the results must follow.
#
# Usage: tests/accessibility_bus_test.sh [path/to/razg [CODE]]   (default: build/bin/razg, in a
# session that states no language; CODE, one of texts/LINGUAS: in one whose LANG is that
# language's)
# Needs the Debian packages xvfb, dbus, at-spi2-core, python3-gi, gir1.2-atspi-2.0 and
# python3-polib (the texts it expects are the catalogue's);
# installs nothing itself. Prints one line per check and exits non-zero on any failure.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
razg=${1:-$here/../build/bin/razg}
launcher=/usr/libexec/at-spi-bus-launcher

# Everything runs inside a session bus of its own, which ends with this script.
if [[ -z ${RAZG_A11Y_BUS_TEST_INNER:-} ]]; then
    missing=()
    for tool in Xvfb dbus-run-session dbus-send; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [[ -x $launcher ]] || missing+=("$launcher")
    [[ -x $razg ]] || missing+=("$razg")
    python=
    for candidate in /usr/bin/python3 "$(command -v python3 || true)"; do
        if [[ -x $candidate ]] &&
            "$candidate" -c 'import gi, polib; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null; then
            python=$candidate
            break
        fi
    done
    [[ -n $python ]] || missing+=("python3 with gi, Atspi 2.0 and polib")
    if ((${#missing[@]})); then
        printf 'FAILED - missing: %s\n' "${missing[@]}"
        exit 2
    fi
    export RAZG_A11Y_BUS_TEST_INNER=1 RAZG_A11Y_BUS_TEST_PYTHON=$python RAZG_A11Y_LANGUAGE=${2:-ru}
    # The session bus's complaints go nowhere; the script's own stderr comes back on fd 3.
    exec 3>&2
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$(realpath "$razg")" 2>/dev/null
fi
exec 2>&3 3>&-

work=$(mktemp -d)
chmod 700 "$work"
pids=()
# shellcheck disable=SC2317  # reached through the trap
cleanup() {
    local pid i
    # The window first, then the buses, then the display they hang on.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
        for _ in {1..50}; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAILED - $*"
    for log in "$work"/*.log; do
        [[ -s $log ]] && sed "s|^|  $(basename "$log"): |" "$log" | tail -n 20
    done
    exit 1
}

# A free display: Xvfb picks it and writes its number once it accepts clients.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
# A timed-out read keeps what came so far: Xvfb may write the number and the newline apart.
display='' part='' ready=''
for _ in {1..100}; do
    if read -r -t 0.1 -u "$display_fd" part; then
        display+=$part ready=1
        break
    fi
    display+=$part
    kill -0 "${pids[-1]}" 2>/dev/null || break
done
exec {display_fd}>&-
[[ -n $ready && -n $display ]] || fail "Xvfb did not start"
export DISPLAY=:$display XDG_RUNTIME_DIR=$work

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
owned=
for _ in {1..100}; do
    reply=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null || true)
    if [[ $reply == *"boolean true"* ]]; then
        owned=1
        break
    fi
    sleep 0.1
done
[[ -n $owned ]] || fail "the accessibility bus did not start"

# Another language as a session asks for it, by its locale; Russian as a session that states
# no language.
session_language=()
case $RAZG_A11Y_LANGUAGE in
    ru) ;;
    en) session_language=(LANG=en_US.UTF-8) ;;
    uk) session_language=(LANG=uk_UA.UTF-8) ;;
    *) session_language=("LANG=$RAZG_A11Y_LANGUAGE.UTF-8") ;;
esac
env -u LANGUAGE -u LC_ALL -u LC_MESSAGES "${session_language[@]}" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$1" -platform xcb >"$work/razg.log" 2>&1 &
pids+=($!)

start=$SECONDS
status=0
"$RAZG_A11Y_BUS_TEST_PYTHON" "$here/accessibility_bus_test.py" || status=$?
kill -0 "${pids[-1]}" 2>/dev/null || fail "razg exited during the trial"
echo "# $((SECONDS - start)) s with the window up"
exit "$status"

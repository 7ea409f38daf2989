#!/usr/bin/env bash
# The Windows release as a user meets it: razg.exe from the unzipped folder, under wine, in a
# real window on a virtual display with a window manager and Qt's windows platform plugin.
# The percentage is stepped with the Up key; each result is read back through the result's
# own Copy menu and the clipboard, and must be razg-table's for the same inputs. Ends with a
# screenshot.
#
# Usage: windows_window_test.sh RAZG-WIN64.ZIP SCREENSHOT.png
set -euo pipefail
zip=$1 screenshot=$2

work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED - $*"
    exit 1
}

unzip -q "$zip" -d "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
# Qt's own defaults, as on a user's machine: no test settings.
unset WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR WINEQT_FORCE_STDERR_LOGGING QT_QPA_PLATFORM

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$display_fd" display || fail "Xvfb did not start"
export DISPLAY=:$display
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

(cd "$folder" && exec wine ./razg.exe) >"$work/razg.log" 2>&1 &
razg=$!
pids+=("$razg")
window=$(xdotool search --sync --onlyvisible --name 'Разгон' | head -n 1) || fail "no razg window"
sleep 2
# Where the window's inside starts on the screen, for the screenshot.
x=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
y=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')

# A result's text, as its Copy menu puts it on the clipboard; X Y is a place on it in the form.
copy_result() {
    printf '' | xclip -selection clipboard
    xdotool mousemove --window "$window" "$1" "$2" click 3
    sleep 0.5
    xdotool key Down Return
    sleep 0.5
    xclip -o -selection clipboard 2>/dev/null || true
}

expect() {
    local percent=$1 cpu fsb
    read -r cpu fsb < <("$folder/../razg-table-linux" --percent "$percent" --columns cpu_mhz,fsb_mhz | tail -n 1 |
        sed 's/ МГц//g')
    local shown_cpu shown_fsb
    shown_cpu=$(copy_result 540 46)
    shown_fsb=$(copy_result 124 118)
    [[ $shown_cpu == "$cpu МГц" && $shown_fsb == "$fsb МГц" ]] ||
        fail "at $percent %: the window shows '$shown_cpu' and '$shown_fsb', razg-table $cpu and $fsb"
    echo "ok - at $percent % the window shows CPU $shown_cpu, FSB $shown_fsb, as razg-table does"
}

# razg-table itself, to say what the window must show.
table_dir=$(dirname "$folder")
cat >"$table_dir/razg-table-linux" <<EOF
#!/bin/sh
exec wine "$folder/razg-table.exe" "\$@" 2>/dev/null | tr -d '\r'
EOF
chmod +x "$table_dir/razg-table-linux"

expect 30
# The percentage field: click into it, then step with the Up key.
xdotool mousemove --window "$window" 400 27 click 1
xdotool key Up Up Up Up Up Up Up Up Up Up Up Up
sleep 0.5
expect 42
import -window root "$work/shot.png"
convert "$work/shot.png" -crop "644x215+$((x - 12))+$((y - 30))" +repage "$screenshot"
echo "ok - screenshot $screenshot"

# A close request, as Windows sends it to a program's windows: the window closes, exit code 0.
wine taskkill /im razg.exe >/dev/null 2>&1 || true
for _ in {1..50}; do
    kill -0 "$razg" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$razg" 2>/dev/null && fail "razg.exe is still running after taskkill"
status=0
wait "$razg" || status=$?
[[ $status -eq 0 ]] || fail "razg.exe ended with $status after taskkill"
echo "ok - taskkill closes the window and razg.exe ends with 0"

#!/usr/bin/env bash
# The Windows release as a user meets it: razg.exe unzipped (or copied from a build's folder
# of programs) into a folder whose name has spaces and Cyrillic, started under wine set to Windows XP, 7 and 10 (and 10 at 150 %), in a
# real window on a virtual display with a window manager. The percentage is stepped with the
# Up key and an arrow, typing is refused, then on to the top of its range, and what the window shows is read back through its
# controls (window_probe.exe) and must be razg-table's for the same inputs. A close request
# (taskkill), or the user logging off, must end it with 0. SCREENSHOT, when given, gets a picture of the window.
# Windows speaks the language of the locale wine is started in (tools/windows.sh makes it
# Russian); rounds more, as 10 in Ukrainian and in English, make it that language for razg.exe
# and razg-table alike, and SCREENSHOT's -uk and -en twins get those windows. A picture the
# same pixel for pixel as the one already there leaves that file untouched.
#
# The window's size, title and results are the form's model's (FORM.json, form/read_form.py)
# and the catalogue's.
#
# Usage: windows_window_test.sh RAZG-VERSION-WIN32.ZIP|FOLDER WINDOW_PROBE.EXE FORM.json [SCREENSHOT.png]
set -euo pipefail
programs=$1 probe=$2 form=$3 screenshot=${4:-}
texts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../texts" && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
    wine reg delete 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /f >/dev/null 2>&1 || true
    wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
passed=0
fail() {
    echo "FAIL $*"
    echo "$passed passed, 1 failed"
    exit 1
}
ok() {
    passed=$((passed + 1))
    echo "ok - $*"
}

# The field's caret stays shown instead of blinking, so that two pictures of one window are
# the same pixel for pixel whenever they are taken.
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1
drive_c=$(wine winepath -u 'C:' 2>/dev/null | tr -d '\r')
folder="$drive_c/Program Files/Разгон (тест)"
rm -rf "$folder"
mkdir -p "$folder"
if [[ -d $programs ]]; then
    cp "$programs/razg.exe" "$programs/razg-table.exe" "$folder/"
else
    unzip -q -j "$programs" -d "$folder"
fi

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$display_fd" display || fail "Xvfb did not start"
export DISPLAY=:$display
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# What the window shows, by control: "Name<TAB>text" lines.
shown() { wine "$probe" 2>/dev/null | tr -d '\r'; }
# What the form's model says, one line each: the window's client width and height, its title
# in Russian, Ukrainian and English (the catalogues', whose msgid is the Russian), then each
# result control with the result of razg-table it shows.
model=$(/usr/bin/python3 - "$form" "$texts" <<'PYTHON'
import json, sys
import polib
form = json.load(open(sys.argv[1], encoding="utf-8"))
window = form["window"]
title = {code: next(e for e in polib.pofile(f"{sys.argv[2]}/{code}.po") if e.msgctxt == window["titleKey"])
         for code in ("uk", "en")}
print(window["clientWidth"], window["clientHeight"], sep="\n")
print(title["en"].msgid, title["uk"].msgstr, title["en"].msgstr, sep="\n")
for control in form["controls"]:
    if control["resultField"]:
        print(control["name"], control["resultField"])
PYTHON
)
mapfile -t model <<<"$model"
client_width=${model[0]} client_height=${model[1]}
declare -A title=([ru]=${model[2]} [uk]=${model[3]} [en]=${model[4]})
declare -A locale=([ru]=ru_RU.UTF-8 [uk]=uk_UA.UTF-8 [en]=en_US.UTF-8)
declare -A named=([ru]="" [uk]=" in Ukrainian" [en]=" in English")
declare -A column=()
for line in "${model[@]:5}"; do column[${line% *}]=${line#* }; done

# keep NEW FILE: NEW becomes FILE, unless FILE already holds the same picture pixel for pixel,
# which then stays as it is, its bytes and time too.
keep() {
    if [[ -f $2 ]] && [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]; then
        ok "screenshot $2: the same pixels, left as it was"
        return
    fi
    cp "$1" "$2"
    ok "screenshot $2"
}

expect() {
    local percent=$1 names columns table window name value wanted
    names=("${!column[@]}")
    columns=$(for name in "${names[@]}"; do echo "${column[$name]}"; done | paste -sd,)
    # The cells as the window shows them: CSV, one row, in the order asked for.
    table=$(wine "$folder/razg-table.exe" --percent "$percent" --format csv --columns "$columns" 2>/dev/null)
    window=$(shown)
    grep -qx "CSpinEdit2	$percent" <<<"$window" || fail "$version: the percentage shows '$(grep CSpinEdit2 <<<"$window")', not $percent"
    local i=0
    for name in "${names[@]}"; do
        value=$(sed -n "s/^$name	//p" <<<"$window")
        wanted=$(/usr/bin/python3 -c 'import csv,io,sys; print(list(csv.reader(io.StringIO(sys.argv[1])))[1][int(sys.argv[2])])' "$table" "$i")
        [[ $value == "$wanted" ]] || fail "$version at $percent %: $name shows '$value', razg-table ${column[$name]} '$wanted'"
        i=$((i + 1))
    done
    ok "$version: at $percent % every result is razg-table's ($(sed -n 's/^Label17	//p' <<<"$window"), $(sed -n 's/^Label8	//p' <<<"$window"))"
}

run() {
    version=$1 dpi=${2:-96} language=${3:-ru}
    local picture=$screenshot
    export LC_MESSAGES=${locale[$language]}
    [[ -n $picture && $language != ru ]] && picture=${picture%.png}-$language.png
    # A 64-bit prefix knows XP by its 64-bit name.
    [[ ${WINEARCH:-} == win64 && $version == winxp ]] && version=winxp64
    wine winecfg -v "$version" >/dev/null 2>&1 || fail "wine cannot be set to $version"
    if [[ $dpi != 96 ]]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        version="$version at $dpi dpi"
    else
        wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
    fi
    wineserver --wait

    (cd "$folder" && exec wine ./razg.exe) >"$work/razg.log" 2>&1 &
    local razg=$! window scale=$((dpi * 100 / 96))
    pids+=("$razg")
    version+=${named[$language]}
    window=$(xdotool search --sync --onlyvisible --name "${title[$language]}" | head -n 1) || fail "$version: no window"
    sleep 1
    local size
    size=$(shown | sed -n 's/^client	//p')
    [[ $size == "$((client_width * dpi / 96 + (client_width * dpi % 96 > 47)))x$((client_height * dpi / 96 + (client_height * dpi % 96 > 47)))" ]] ||
        fail "$version: the client area is $size"
    ok "$version: the window opens with a client area of $size"
    expect 30

    # Into the percentage field (384, 16 at 96 dpi), twelve steps up with the key, one with
    # its up arrow, and a digit typed, which must change nothing.
    xdotool mousemove --window "$window" $((400 * scale / 100)) $((27 * scale / 100)) click 1
    xdotool key Up Up Up Up Up Up Up Up Up Up Up Up
    xdotool mousemove --window "$window" $((426 * scale / 100)) $((21 * scale / 100)) click 1
    xdotool type 5
    sleep 0.5
    expect 43

    if [[ -n $picture && $dpi == 96 && $1 == win10 ]]; then
        local x y
        x=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
        y=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
        import -window root "$work/shot.png"
        convert "$work/shot.png" -crop "627x197+$((x - 4))+$((y - 26))" +repage "$work/picture.png"
        keep "$work/picture.png" "$picture"
    fi

    # On to the top of the range, where the advice is the longest text, and one step past it.
    xdotool key --delay 20 --repeat 58 Up
    sleep 0.5
    expect 100

    # A close request, as Windows sends one to a program's windows, or (on 7) the user
    # logging off: exit code 0 either way.
    local ending="taskkill closes the window"
    if [[ $1 == win7 ]]; then
        wine "$probe" --end-session >/dev/null 2>&1 || fail "$version: the window refused the end of the session"
        ending="logging off ends the program"
    else
        wine taskkill /im razg.exe >/dev/null 2>&1 || true
    fi
    local status=0
    for _ in {1..50}; do
        kill -0 "$razg" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$razg" 2>/dev/null && fail "$version: razg.exe still runs: $ending did not"
    wait "$razg" || status=$?
    [[ $status -eq 0 ]] || fail "$version: razg.exe ended with $status: $ending"
    ok "$version: $ending, and razg.exe ends with 0"
}

run winxp
run win7
run win10
run win10 144
run win10 96 uk
run win10 144 uk
run win10 96 en  # the English rounds last: they leave the locale English
run win10 144 en
echo "$passed passed, 0 failed"

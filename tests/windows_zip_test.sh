#!/usr/bin/env bash
# The Windows release as it is downloaded: one folder with the two programs, the page, the
# readme and the licence, nothing else (no DLL: the programs are linked whole), its texts
# with Windows' line ends, and a window program small enough to mail.
# Usage: windows_zip_test.sh RAZG-VERSION-WIN32.ZIP
set -uo pipefail
zip=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
# report WHAT: the last command's status is the verdict on WHAT.
report() {
    local status=$?
    if [[ $status -eq 0 ]]; then
        passed=$((passed + 1))
        echo "ok - $1"
    else
        failed=$((failed + 1))
        echo "FAIL $1"
    fi
}

unzip -q "$zip" -d "$work" || { echo "FAIL cannot unzip $zip"; echo "0 passed, 1 failed"; exit 1; }
name=$(basename "$zip" .zip)
folder=$work/$name
version=${name#razg-}
version=${version%-win32}

[[ -d $folder && $(find "$work" -mindepth 1 -maxdepth 1 | wc -l) -eq 1 ]]
report "one folder, named as the zip"
listing=$(cd "$folder" 2>/dev/null && find . -type f | LC_ALL=C sort | tr '\n' ' ')
[[ $listing == "./LICENSE.txt ./README.txt ./razg-table.exe ./razg.exe ./razg.html " ]]
report "the programs, the page, the readme and the licence, and nothing else: $listing"
! grep -qv $'\r$' "$folder/README.txt" "$folder/LICENSE.txt"
report "the readme and the licence end their lines as Notepad needs"
grep -qF "razg $version " "$folder/README.txt"
report "the readme names the version, $version"
size=$(wc -c <"$folder/razg.exe")
# 400 KB as a mail's attachment counts them, 400,000 bytes, with every language razg speaks.
[[ $size -le 400000 ]]
report "razg.exe is at most 400 KB (400000 bytes): $size bytes"
for program in razg.exe razg-table.exe; do
    dlls=$(i686-w64-mingw32-objdump -p "$folder/$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]')
    [[ -n $dlls ]] && ! grep -qvE '^(kernel32|user32|gdi32|comctl32|shell32|advapi32|msvcrt)\.dll$' <<<"$dlls"
    report "$program loads only Windows' own DLLs: $(tr '\n' ' ' <<<"$dlls")"
done
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

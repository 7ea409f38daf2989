#!/usr/bin/env bash
# The Windows folder is complete: every DLL that a program or plugin in it imports is in the
# folder (beside the programs) or is part of Windows itself.
# Usage: windows_zip_test.sh FOLDER
set -euo pipefail
folder=$1
objdump=x86_64-w64-mingw32-objdump

# Windows' own DLLs, and the API sets it resolves itself.
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|winmm|ws2_32|imm32|uxtheme|dwmapi|version|netapi32|userenv|shlwapi|wtsapi32|setupapi|d3d9|d3d11|d3d12|dxgi|dcomp|dwrite|d2d1|msvcrt|ucrtbase|mpr|rpcrt4|authz|crypt32|bcrypt|ntdll|secur32|iphlpapi|shcore|opengl32)\.dll$|^api-ms-win-'

failures=0 checked=0
while IFS= read -r -d '' binary; do
    checked=$((checked + 1))
    imports=$("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
    [[ -n $imports ]] || { echo "FAIL ${binary#"$folder"/}: objdump lists no imports"; failures=$((failures + 1)); }
    while IFS= read -r dll; do
        [[ -z $dll ]] && continue
        lower=${dll,,}
        [[ $lower =~ $system ]] && continue
        [[ -f $folder/$dll ]] && continue
        echo "FAIL ${binary#"$folder"/} imports $dll, which is neither in the folder nor part of Windows"
        failures=$((failures + 1))
    done <<<"$imports"
done < <(find "$folder" \( -name '*.exe' -o -name '*.dll' \) -print0)
[[ $checked -ge 8 ]] || { echo "FAIL only $checked programs and DLLs in $folder"; failures=$((failures + 1)); }
echo "$checked programs and DLLs checked: $((failures == 0 ? 1 : 0)) passed, $((failures > 0 ? 1 : 0)) failed"
exit $((failures > 0))

#!/usr/bin/env bash
# Checks that each executable given carries the hardening Debian gives its packages.
# Usage: elf_hardening.sh PROBE FILE...
#
# PROBE is fortify_probe, built with the same flags. It must import some checked (__X_chk)
# libc call, or fortification is off. It calls fprintf and snprintf: where it imports neither
# plainly, this compiler checks them, and a FILE that imports them plainly was built without
# fortification. A FILE may have no __X_chk import at all when it makes no call this compiler
# can check (Clang 14 with the printf family, for one); memcpy and the like stay plain
# wherever the length is unknown, and libstdc++ passes vsnprintf around as a pointer, so
# those tell nothing about a FILE.
set -u
failures=0
fail() { echo "FAIL $1: $2"; failures=$((failures + 1)); }

imports() { readelf --dyn-syms --wide "$1" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' | sort -u; }

probe=$1
shift
probe_imports=$(imports "$probe")
grep -q '^__.*_chk$' <<<"$(grep -vx __stack_chk_fail <<<"$probe_imports")" \
    || { fail "$probe" "no fortified libc call: fortification is off"; exit 1; }
checked=$(printf '%s\n' fprintf snprintf | grep -vxF "$probe_imports")

for exe in "$@"; do
    before=$failures
    header=$(readelf --file-header --wide "$exe") || { fail "$exe" "not an ELF file"; continue; }
    segments=$(readelf --program-headers --wide "$exe")
    dynamic=$(readelf --dynamic --wide "$exe")
    symbols=$(imports "$exe")

    if ! grep -q 'Type:[[:space:]]*DYN' <<<"$header" || ! grep -q 'FLAGS_1.*PIE' <<<"$dynamic"; then
        fail "$exe" "not a position-independent executable"
    fi
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$exe" "no RELRO segment"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$exe" "symbols are not bound at load time"
    stack=$(grep 'GNU_STACK' <<<"$segments")
    [[ -n "$stack" && "$stack" != *RWE* ]] || fail "$exe" "the stack is executable"
    grep -qx '__stack_chk_fail' <<<"$symbols" || fail "$exe" "no stack protector"
    unchecked=$([[ -n $checked ]] && grep -xF "$checked" <<<"$symbols" | tr '\n' ' ')
    [[ -z $unchecked ]] || fail "$exe" "plain calls that this build fortifies elsewhere: $unchecked"
    [[ $failures -eq $before ]] && echo "ok $exe"
done
exit $((failures > 0))

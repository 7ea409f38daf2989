#!/usr/bin/env bash
# Checks that each executable given carries the hardening Debian gives its packages.
# Usage: elf_hardening.sh FILE...
set -u
failures=0
fail() { echo "FAIL $1: $2"; failures=$((failures + 1)); }

for exe in "$@"; do
    header=$(readelf --file-header --wide "$exe") || { fail "$exe" "not an ELF file"; continue; }
    segments=$(readelf --program-headers --wide "$exe")
    dynamic=$(readelf --dynamic --wide "$exe")
    symbols=$(readelf --dyn-syms --wide "$exe")

    grep -q 'Type:[[:space:]]*DYN' <<<"$header" && grep -q 'FLAGS_1.*PIE' <<<"$dynamic" \
        || fail "$exe" "not a position-independent executable"
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$exe" "no RELRO segment"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$exe" "symbols are not bound at load time"
    stack=$(grep 'GNU_STACK' <<<"$segments")
    [[ -n "$stack" && "$stack" != *RWE* ]] || fail "$exe" "the stack is executable"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$exe" "no stack protector"
    grep -qE '__[a-z0-9_]+_chk\b' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" \
        || fail "$exe" "no fortified libc call"
    [[ $failures -eq 0 ]] && echo "ok $exe"
done
exit $((failures > 0))

#!/usr/bin/env bash
# The tests CONTRIBUTING.md names are tests that ctest runs: each backticked name ending in
# _test or _no_qt is a test of `ctest -N`, or a GoogleTest program whose cases are
# (NAME.Suite.Case).
# Usage: contributing_test.sh CTEST BUILD_DIR CONTRIBUTING
set -uo pipefail
ctest=$1 build=$2 guide=$3

if ! listed=$("${ctest}" --test-dir "${build}" -N); then
    echo "FAIL: ctest -N failed in ${build}"
    exit 1
fi
tests=$(sed -n 's/^ *Test *#[0-9]*: //p' <<<"${listed}")
# shellcheck disable=SC2016  # the backticks are Markdown's
names=$(grep -oE '`[a-z0-9_-]+_(test|no_qt)`' "${guide}" | tr -d '`' | sort -u)
if [[ -z ${names} || -z ${tests} ]]; then
    echo "FAIL: no test names in ${guide}, or none in ctest -N"
    exit 1
fi

failures=0
for name in ${names}; do
    all=$'\n'${tests}$'\n'
    if [[ ${all} != *$'\n'"${name}"$'\n'* && ${all} != *$'\n'"${name}."* ]]; then
        echo "FAIL: ${guide##*/} names ${name}, which is not a test of ctest -N"
        failures=$((failures + 1))
    fi
done
echo "${guide##*/} names $(wc -w <<<"${names}") tests; ${failures} of them are not in ctest -N"
exit $((failures > 0))

#!/usr/bin/env bash
# The tests CONTRIBUTING.md names are tests that ctest runs: each backticked name ending in
# _test or _no_qt is a test of `ctest -N`, or a GoogleTest program whose cases are
# (NAME.Suite.Case). The files its "Where a change goes" names are in the tree.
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
# Every file that "Where a change goes" names is in the tree.
source_dir=$(cd "$(dirname "${guide}")" && pwd)
section=$(sed -n '/^## Where a change goes/,/^## /p' "${guide}")
# shellcheck disable=SC2016  # the backticks are Markdown's
files=$(grep -oE '`[a-z0-9_./-]+/[a-z0-9_.-]+\.[a-z]+`' <<<"${section}" | tr -d '`' | sort -u)
if [[ -z ${files} ]]; then
    echo "FAIL: \"Where a change goes\" names no file"
    failures=$((failures + 1))
fi
for file in ${files}; do
    if [[ ! -f ${source_dir}/${file} ]]; then
        echo "FAIL: ${guide##*/} says a change goes in ${file}, which is not in the tree"
        failures=$((failures + 1))
    fi
done
echo "\"Where a change goes\" names $(wc -w <<<"${files}") files"
exit $((failures > 0))

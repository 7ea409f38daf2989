# shellcheck shell=bash
# shellcheck disable=SC2154  # bats's run sets status, output and lines
# What the scripts' tests share: a copy of the scripts to run, and small stand-ins for the
# tools they call, first on PATH, so that no test needs root or the network, and none
# touches this tree or the real system.  Load it with `load stand_ins` and call use_copy in
# setup.

razg_source=$(cd "${BATS_TEST_DIRNAME}/../.." && pwd)

# use_copy [FILE...]: $tree is a copy of razg.sh and tools/ (and FILEs of this tree); $bin,
# first on PATH, holds the stand-ins; $calls lists each stand-in's calls, one a line; the
# cache is a folder of the test's own.
use_copy() {
    tree=${BATS_TEST_TMPDIR}/razg
    bin=${BATS_TEST_TMPDIR}/bin
    calls=${BATS_TEST_TMPDIR}/calls
    mkdir -p "${tree}" "${bin}"
    : >"${calls}"
    cp -r "${razg_source}/razg.sh" "${razg_source}/tools" "${tree}/"
    local file
    for file in "$@"; do
        mkdir -p "${tree}/$(dirname "${file}")"
        cp -r "${razg_source}/${file}" "${tree}/${file}"
    done
    export PATH="${bin}:${PATH}" XDG_CACHE_HOME=${BATS_TEST_TMPDIR}/cache
}

# stand_in NAME [BODY]: NAME, a bash script that appends "NAME ARGS" to $calls and then runs
# BODY (by default it succeeds and does nothing).  $0 and "$@" are its own.
stand_in() {
    local name=$1 body=${2:-true}
    printf '#!/bin/bash\necho "%s $*" >>"%s"\n%s\n' "${name}" "${calls}" "${body}" >"${bin}/${name}"
    chmod +x "${bin}/${name}"
}

# failing NAME STATUS MESSAGE: a stand-in that says MESSAGE on stderr and exits with STATUS.
failing() {
    stand_in "$1" "echo '$1: $3' >&2; exit $2"
}

# dpkg_knows_all: dpkg-query says that every package asked for is installed.
dpkg_knows_all() {
    stand_in dpkg-query "echo 'install ok installed'"
}

# hide NAME...: PATH is $bin and links to every program on the PATH before, but NAMEs.
hide() {
    local path=${BATS_TEST_TMPDIR}/path dir name
    mkdir -p "${path}"
    local IFS=:
    for dir in ${PATH}; do
        [[ ${dir} == "${bin}" || ! -d ${dir} ]] && continue
        # The first on PATH wins: ln leaves a name that is there already.
        ln -s "${dir}"/* "${path}/" 2>/dev/null || true
    done
    for name in "$@"; do rm -f "${path}/${name}"; done
    PATH=${bin}:${path}
}

# failed_in STEP COMMAND STATUS: the run ($status, $output) failed, and one line of its output
# names STEP, a command that begins with COMMAND and exit STATUS; STEP never said "ok".
failed_in() {
    local step=$1 command=$2 exit_status=$3
    if [[ ${status} -eq 0 ]]; then
        echo "exit status 0; output:" >&2
        echo "${output}" >&2
        return 1
    fi
    local line found=false
    for line in "${lines[@]}"; do
        if [[ ${line} == *"step \"${step}\": '${command}"*"' failed with exit status ${exit_status}" ||
            ${line} == *"step \"${step}\": '${command}"*"' failed with exit status ${exit_status} "* ]]; then
            found=true
        fi
    done
    if [[ ${found} == false ]]; then
        echo "no line names step \"${step}\", '${command}...' and exit status ${exit_status}; output:" >&2
        echo "${output}" >&2
        return 1
    fi
    if [[ ${output} == *"=== ${step}: ok"* ]]; then
        echo "step \"${step}\" said ok; output:" >&2
        echo "${output}" >&2
        return 1
    fi
}

# not_called NAME: no stand-in NAME was run.
not_called() {
    if grep -q "^$1\\b" "${calls}"; then
        echo "$1 was run:" >&2
        cat "${calls}" >&2
        return 1
    fi
}

# on_debian CODENAME: the scripts take this machine for that Debian release (e.g. bookworm).
on_debian() {
    printf 'VERSION_CODENAME=%s\n' "$1" >"${BATS_TEST_TMPDIR}/os-release"
    export RAZG_OS_RELEASE=${BATS_TEST_TMPDIR}/os-release
}

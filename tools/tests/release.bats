#!/usr/bin/env bats
# shellcheck disable=SC2016,SC2154  # stand-ins' bodies expand when they run; use_copy (stand_ins.bash) sets tree, bin and calls; bats's run sets output
# tools/release.sh --check: the real source tarball and the real two builds of it, from a
# repository whose Windows build is a stand-in (tools/windows.sh, committed there) that
# makes the zip and the page from what it is given.

# a_repository WINDOWS_BODY: the copy, with tools/windows.sh replaced by a script that writes
# what the real one leaves (the zip's folder, with the page in it, and the site's zip) and then runs WINDOWS_BODY
# in its tree.
a_repository() {
    cat >"${tree}/tools/windows.sh" <<SCRIPT
#!/bin/bash
set -e
cd "\$(dirname "\$0")/.."
mkdir -p build-windows/build build-windows/razg-1.0.0.0-win32
echo razg-1.0.0.0-win32 >build-windows/build/release-name.txt
echo '<html>razg</html>' >build-windows/razg-1.0.0.0-win32/razg.html
mkdir -p build-web
echo site >build-web/razg-1.0.0.0-site.zip
$1
SCRIPT
    chmod +x "${tree}/tools/windows.sh"
    git -C "${tree}" init -q
    git -C "${tree}" add -A
    git -C "${tree}" -c user.name=razg -c user.email=razg@razg.test commit -q -m "the source"
}

setup() {
    load stand_ins
    use_copy CMakeLists.txt packaging
    dpkg_knows_all
    # localedef -i NAME -f UTF-8 FOLDER: a compiled locale, as far as the scripts look.
    stand_in localedef 'mkdir -p "$5/LC_MESSAGES" && echo compiled >"$5/LC_MESSAGES/SYS_LC_MESSAGES"'
    stand_in diffoscope 'echo "diffoscope: $4 and $5 differ"; exit 1'
}

@test "a file that carries the build's time stops the check, naming that file alone" {
    a_repository 'date +%s%N >build-windows/razg-1.0.0.0-win32.zip'
    run "${tree}/tools/release.sh" --check
    failed_in compare same_copies 1
    [[ ${output} == *"razg-1.0.0.0-win32.zip differs between two builds of one source"* ]]
    [[ ${output} == *"diffoscope: "*"/1/razg-1.0.0.0-win32.zip and "*"/2/razg-1.0.0.0-win32.zip differ"* ]]
    [[ $(grep "not reproducible:" <<<"${output}") == *"not reproducible: razg-1.0.0.0-win32.zip" ]]
    [[ ${output} != *"razg-1.0.0.0.html differs"* ]]
}

@test "the same bytes twice: the check passes and names the files, and the copies were built unlike" {
    a_repository 'echo zip >build-windows/razg-1.0.0.0-win32.zip
echo "$PWD TZ=$TZ umask=$(umask) LANG=$LANG jobs=$RAZG_JOBS epoch=$SOURCE_DATE_EPOCH" >>"$HOME/settings"'
    HOME=${BATS_TEST_TMPDIR} run "${tree}/tools/release.sh" --check
    [[ ${status} -eq 0 ]]
    [[ ${output} == *"built twice, the same bytes: razg-1.0.0.0-site.zip razg-1.0.0.0-win32.zip razg-1.0.0.0.html"* ]]
    not_called diffoscope
    # Two builds, each differing from the other in every setting but the changelog's time.
    mapfile -t settings <"${BATS_TEST_TMPDIR}/settings"
    [[ ${#settings[@]} -eq 2 ]]
    read -r -a one <<<"${settings[0]}"
    read -r -a two <<<"${settings[1]}"
    local i
    for i in 0 1 2 3 4; do [[ ${one[i]} != "${two[i]}" ]]; done
    [[ ${one[5]} == "${two[5]}" && ${one[5]} == "epoch=$(date -u -d '2026-12-15 12:00:00' +%s)" ]]
}

@test "the whole release and the Debian 12 build need root: said, and nothing is built" {
    a_repository ''
    stand_in id 'echo 1000'
    stand_in mmdebstrap
    for verb in "" --windows; do
        run "${tree}/tools/release.sh" ${verb}
        [[ ${status} -eq 1 ]]
        [[ ${output} == *"needs root"* ]]
    done
    not_called mmdebstrap
}

@test "on Debian 13 the Windows build goes to a Debian 12 root, and says so in one line" {
    a_repository ''
    cp "${razg_source}/tools/windows.sh" "${tree}/tools/windows.sh"
    on_debian trixie
    stand_in id 'echo 1000'
    run "${tree}/tools/windows.sh"
    [[ ${status} -eq 1 ]]
    [[ $(grep -c "building in a Debian 12 (bookworm) root instead" <<<"${output}") -eq 1 ]]
    [[ ${output} == *"on Debian trixie mingw-w64 makes programs that need Windows Vista"* ]]
    [[ ${output} == *"needs root"* ]]
    not_called cmake
}

#!/usr/bin/env bats
# shellcheck disable=SC2016,SC2154  # stand-ins' bodies expand when they run; use_copy (stand_ins.bash) sets tree, bin and calls; bats's run sets status and output
# tools/sign.sh, a release's SHA256SUMS.asc, with throwaway keys in a keyring of the tests' own:
# its signature verifies as a user checks it (gpgv, sqv), and fails for a changed line or
# another key; a key that is not there stops the release before anything is built.

setup_file() {
    # A short folder: gpg-agent's socket lives in it, and a socket's path is short.
    GNUPGHOME=$(mktemp -d /tmp/razg-gpg.XXXXXX)
    export GNUPGHOME
    local name
    for name in release other; do
        gpg --batch --quiet --passphrase '' --quick-gen-key "razg $name <$name@razg.test>" ed25519 sign 1d
    done
    # The public key as gpgv takes it, and as a user downloads it (armoured), for sqv.
    gpg --batch --export release@razg.test >"${GNUPGHOME}/release.pgp"
    gpg --batch --armor --export release@razg.test >"${GNUPGHOME}/release.asc"
}

teardown_file() {
    gpgconf --kill gpg-agent
    rm -rf "${GNUPGHOME}"
}

setup() {
    load stand_ins
    use_copy CMakeLists.txt packaging
    unset SUDO_USER
    release=$(gpg --batch --with-colons --list-secret-keys release@razg.test | awk -F: '$1 == "fpr" { print $10; exit }')
    sums=${BATS_TEST_TMPDIR}/SHA256SUMS
    printf '%s  %s\n' "$(printf a%.0s {1..64})" razg-1.0.0.0-win32.zip "$(printf b%.0s {1..64})" razg-1.0.0.0.html >"${sums}"
}

# verifies SIGNATURE: gpgv and sqv, each with the release key's public key alone, find it good,
# and sqv names the key that signed.
verifies() {
    gpgv --keyring "${GNUPGHOME}/release.pgp" "$1" "${sums}"
    [[ $(sqv --keyring "${GNUPGHOME}/release.asc" "$1" "${sums}") == "${release}" ]]
}

@test "a signature by the release key verifies with gpgv and sqv, and is armoured" {
    run "${tree}/tools/sign.sh" sign "${release}" "${sums}"
    [[ ${status} -eq 0 ]]
    [[ ${output} == *"SHA256SUMS.asc: signed by ${release}"* ]]
    [[ $(head -n 1 "${sums}.asc") == "-----BEGIN PGP SIGNATURE-----" ]]
    verifies "${sums}.asc"
    # By its user ID as well: the key it names is the one that signs.
    rm "${sums}.asc"
    "${tree}/tools/sign.sh" sign release@razg.test "${sums}"
    verifies "${sums}.asc"
}

@test "a changed line of SHA256SUMS fails both checks" {
    "${tree}/tools/sign.sh" sign "${release}" "${sums}"
    sed -i '2s/^b/c/' "${sums}"
    run gpgv --keyring "${GNUPGHOME}/release.pgp" "${sums}.asc" "${sums}"
    [[ ${status} -ne 0 ]]
    [[ ${output} == *"BAD signature"* ]]
    run sqv --keyring "${GNUPGHOME}/release.asc" "${sums}.asc" "${sums}"
    [[ ${status} -ne 0 ]]
}

@test "a signature by another key fails against the release key" {
    run "${tree}/tools/sign.sh" sign other@razg.test "${sums}"
    [[ ${status} -eq 0 ]]  # good by its own key, which sign.sh checks it with
    run gpgv --keyring "${GNUPGHOME}/release.pgp" "${sums}.asc" "${sums}"
    [[ ${status} -ne 0 ]]
    run sqv --keyring "${GNUPGHOME}/release.asc" "${sums}.asc" "${sums}"
    [[ ${status} -ne 0 ]]
}

@test "a key that is not there, several keys or none at all: said, and nothing is signed" {
    for key in nobody@razg.test razg.test ""; do
        run "${tree}/tools/sign.sh" sign "${key}" "${sums}"
        [[ ${status} -ne 0 ]]
        [[ ! -e ${sums}.asc && ! -e ${sums}.asc.new ]]
    done
    run "${tree}/tools/sign.sh" check nobody@razg.test
    [[ ${output} == *"no secret key 'nobody@razg.test' in "*"'s keyring ${GNUPGHOME}"* ]]
    run "${tree}/tools/sign.sh" check razg.test
    [[ ${output} == *"'razg.test' names 2 secret keys"*"name one by its fingerprint"* ]]
    run "${tree}/tools/sign.sh" check "${release}"
    [[ ${status} -eq 0 ]]
    [[ ${output} == *"signed by ${release}"* ]]
}

@test "release --sign with a key that is not there, or with none, stops before anything is built" {
    stand_in id 'case "$1" in -u) echo 0 ;; *) echo root ;; esac'
    dpkg_knows_all
    stand_in mmdebstrap
    stand_in flock
    run "${tree}/tools/release.sh" --sign nobody@razg.test
    [[ ${status} -eq 1 ]]
    [[ ${output} == *"no secret key 'nobody@razg.test'"* ]]
    run "${tree}/tools/release.sh" --sign
    [[ ${status} -eq 2 ]]
    [[ ${output} == *"--sign needs a KEY"* ]]
    not_called mmdebstrap
    not_called flock
    [[ ! -e ${tree}/dist ]]
}

@test "under sudo the key comes from the keyring of the user who ran sudo, as that user" {
    stand_in id 'case "$1" in -u) echo 0 ;; *) echo root ;; esac'
    stand_in getent 'echo "builder:x:1000:1000::/home/builder:/bin/bash"'
    # runuser -u USER -- COMMAND...: runs COMMAND as this user, which stands in for USER.
    stand_in runuser 'shift 3; exec "$@"'
    SUDO_USER=builder run "${tree}/tools/sign.sh" sign "${release}" "${sums}"
    [[ ${status} -eq 0 ]]
    verifies "${sums}.asc"
    # Every gpg ran as builder, with builder's home and the keyring GNUPGHOME names.
    [[ $(grep -c "^runuser -u builder -- env HOME=/home/builder GNUPGHOME=${GNUPGHOME} gpg " "${calls}") -eq 3 ]]
}

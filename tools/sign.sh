#!/usr/bin/env bash
# shellcheck enable=check-extra-masked-returns  # see .shellcheckrc
# A release's signature: FILE.asc (SHA256SUMS.asc), an armoured detached OpenPGP signature of
# FILE by KEY, made from the keyring of the user who asked for the release, and checked with
# gpgv against KEY's public key alone before it is kept. No key is kept in the tree.
#
#   tools/sign.sh check KEY       KEY names one secret key that signs: said before anything is built
#   tools/sign.sh sign KEY FILE   FILE.asc
#
# The keyring is GNUPGHOME's where that is set, else the signer's ~/.gnupg. Under sudo the
# signer is the user who ran sudo, not root: gpg runs as SUDO_USER, with that user's keyring,
# agent and passphrase prompt, and root's own keyring is never read. sudo drops GNUPGHOME;
# pass it on as `sudo GNUPGHOME=... ./razg.sh release --sign KEY`.
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The signer, and as_signer, what runs a command as that user.
uid=$(id -u)
signer=$(id -un)
as_signer=()
if [[ $uid -eq 0 && -n ${SUDO_USER:-} && $SUDO_USER != root ]]; then
    signer=$SUDO_USER
    entry=$(getent passwd "$signer")
    home=$(cut -d: -f6 <<<"$entry")
    as_signer=(runuser -u "$signer" -- env HOME="$home" ${GNUPGHOME:+GNUPGHOME="$GNUPGHOME"})
fi
keyring="$signer's keyring ${GNUPGHOME:-in ~$signer/.gnupg}"

# fingerprint KEY: the fingerprint of the one secret key KEY names, else why not.
fingerprint() {
    local key=$1 listed keys count
    [[ -n $key ]] || { say "--sign needs a KEY: its fingerprint, key ID or user ID"; return 1; }
    command -v gpg >/dev/null || { say "signing needs gpg (Debian's gnupg)"; return 1; }
    listed=$("${as_signer[@]}" gpg --batch --with-colons --list-secret-keys -- "$key" 2>/dev/null) || listed=""
    keys=$(awk -F: '$1 == "sec" { getline; if ($1 == "fpr") print $10 }' <<<"$listed")
    if [[ -z $keys ]]; then
        say "no secret key '$key' in $keyring: gpg --list-secret-keys finds none to sign with"
        return 1
    fi
    count=$(wc -l <<<"$keys")
    if [[ $count -gt 1 ]]; then
        say "'$key' names $count secret keys in $keyring; name one by its fingerprint"
        return 1
    fi
    echo "$keys"
}

# check KEY: KEY signs, as a trial signature shows now: an expired or revoked key, one without
# a signing subkey, or a passphrase not given fails here, before anything is built.
check() {
    local fpr why
    fpr=$(fingerprint "$1")
    why=$(echo "razg release" | "${as_signer[@]}" gpg --batch --yes --local-user "$fpr" --detach-sign --output - 2>&1 >/dev/null) || {
        say "key $fpr in $keyring cannot sign: ${why//$'\n'/; }"
        return 1
    }
    say "the release will be signed by $fpr from $keyring"
}

# sign KEY FILE: FILE.asc, kept only once gpgv finds it good with KEY's public key alone.
sign() {
    local fpr file=$2 checks
    fpr=$(fingerprint "$1")
    "${as_signer[@]}" gpg --batch --yes --armor --local-user "$fpr" --detach-sign --output - -- "$file" >"$file.asc.new"
    checks=$(mktemp -d)
    "${as_signer[@]}" gpg --batch --export -- "$fpr" >"$checks/key.gpg"
    gpgv --keyring "$checks/key.gpg" -- "$file.asc.new" "$file" 2>"$checks/said" || {
        cat "$checks/said" >&2
        rm -rf "$checks" "$file.asc.new"
        say "the signature of $file by $fpr does not verify"
        return 1
    }
    rm -rf "$checks"
    chmod 644 "$file.asc.new"  # whatever the umask: it is published
    mv "$file.asc.new" "$file.asc"
    say "$file.asc: signed by $fpr"
}

case "${1:-}" in
check) check "${2:-}" ;;
sign) sign "${2:-}" "${3:?sign KEY FILE}" ;;
*)
    sed -n '7,8p' "$0" >&2
    exit 2
    ;;
esac

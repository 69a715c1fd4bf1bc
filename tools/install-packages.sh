#!/usr/bin/env bash
# Installs the Debian packages of tools/test-packages that this machine
# lacks: as root, or through sudo; where neither works, it says what to
# install and installs nothing.
set -euo pipefail
list="$(dirname "$0")/test-packages"
missing=()
while read -r check package; do
    [[ -z "$check" || "$check" == \#* ]] && continue
    if [[ "$check" == /* ]]; then
        compgen -G "$check" >/dev/null && continue
    else
        command -v "$check" >/dev/null && continue
    fi
    missing+=("$package")
done <"$list"
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
    as_root=(sudo)
else
    echo "The tests need these Debian packages, which this machine lacks:" >&2
    echo "    ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or run make test as a user who may use sudo." >&2
    exit 1
fi
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"

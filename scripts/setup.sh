#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present.
# As root with apt-get it installs what is missing; otherwise it names them and fails.
# --test adds what only the tests need (the format check's clang-format).
set -euo pipefail

required=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libedit-dev pkg-config)
[ "${1:-}" = "--test" ] && required+=(clang-format)

missing=()
for pkg in "${required[@]}"; do
    # Installed means "install ok installed", not merely known to dpkg.
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "setup: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
    exit 0
fi

echo "setup: missing Debian packages: ${missing[*]}" >&2
echo "setup: install them with: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
exit 1

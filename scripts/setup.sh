#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present.
# As root with apt-get it installs what is missing; otherwise it names them and fails.
# Without options: what the game needs. --test adds what the tests, the benchmarks and the format
# check need.
set -euo pipefail

required=(cmake g++ make libsqlite3-dev libedit-dev pkg-config)
[ "${1:-}" = "--test" ] && required+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format)

missing=()
for pkg in "${required[@]}"; do
    # Installed means "install ok installed", not merely known to dpkg.
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

# Another install (unattended upgrades, a second shell) may hold the package manager's locks. We
# wait for it and say so, rather than stop at apt-get's own error; apt-get is told to wait too,
# for an install that starts in between. MANSION_SETUP_LOCKS names other lock files (the test).
read -r -a locks <<<"${MANSION_SETUP_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock}"
lock_wait=600

# Prints the first lock file that a process holds a lock on, as /proc/locks lists them
# (MAJOR:MINOR:INODE, the device numbers in hex).
held_lock() {
    [ -r /proc/locks ] || return 1
    local file dev ino id
    for file in "${locks[@]}"; do
        read -r dev ino < <(stat -L -c '%d %i' "$file" 2>/dev/null) || continue
        id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$ino")
        if grep -q " $id " /proc/locks; then
            echo "$file"
            return 0
        fi
    done
    return 1
}

wait_for_locks() {
    local held waited=0
    while held=$(held_lock); do
        if [ $waited -eq 0 ]; then
            echo "setup: waiting for another package install to finish ($held is locked) ..." >&2
        elif [ $waited -ge $lock_wait ]; then
            echo "setup: $held is still locked after ${lock_wait}s; run this again once the other install is done" >&2
            exit 1
        fi
        sleep 1
        waited=$((waited + 1))
    done
}

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "setup: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    wait_for_locks
    apt-get -o DPkg::Lock::Timeout=$lock_wait update -qq
    wait_for_locks
    apt-get -o DPkg::Lock::Timeout=$lock_wait install -y -qq --no-install-recommends "${missing[@]}"
    exit 0
fi

echo "setup: missing Debian packages: ${missing[*]}" >&2
echo "setup: install them with: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
exit 1

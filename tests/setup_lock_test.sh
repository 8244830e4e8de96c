#!/usr/bin/env bash
# scripts/setup.sh while another install holds the package lock: it says it waits, waits, and
# only then runs apt-get (told to wait as well). Stand-ins for dpkg-query, apt-get and id, and a
# lock file of our own: nothing here touches the machine's packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$tmp"' EXIT

mkdir "$tmp/bin"
# Nothing is installed; apt-get notes when it ran and with what; we are root.
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"
printf '#!/bin/sh\necho "$(date +%%s%%N) $*" >>"%s/apt.log"\n' "$tmp" >"$tmp/bin/apt-get"
printf '#!/bin/sh\necho 0\n' >"$tmp/bin/id"
chmod +x "$tmp/bin/"*
export PATH="$tmp/bin:$PATH" MANSION_SETUP_LOCKS="$tmp/lock-frontend"
touch "$tmp/lock-frontend"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A free lock: no word about waiting.
bash "$root/scripts/setup.sh" 2>"$tmp/free.err" || fail "setup failed with the lock free: $(cat "$tmp/free.err")"
grep -q waiting "$tmp/free.err" && fail "setup says it waits for a free lock: $(cat "$tmp/free.err")"
rm -f "$tmp/apt.log"

# A held lock, let go after a second and a half.
flock "$tmp/lock-frontend" sh -c "sleep 1.5; date +%s%N >'$tmp/released'" &
holder=$!
for _ in $(seq 100); do
    flock -n "$tmp/lock-frontend" true || break
    sleep 0.02
done
bash "$root/scripts/setup.sh" 2>"$tmp/held.err" || fail "setup failed waiting for the lock: $(cat "$tmp/held.err")"
wait "$holder" || true
holder=

grep -q '^setup: waiting for another package install to finish' "$tmp/held.err" ||
    fail "no line says that setup waits: $(cat "$tmp/held.err")"
[ -s "$tmp/apt.log" ] || fail "apt-get never ran"
[ "$(wc -l <"$tmp/apt.log")" -eq 2 ] || fail "apt-get should run twice (update, install): $(cat "$tmp/apt.log")"
released=$(cat "$tmp/released")
while read -r at args; do
    [ "$at" -ge "$released" ] || fail "apt-get ran while the lock was held: $args"
    case $args in
    *"DPkg::Lock::Timeout="*) ;;
    *) fail "apt-get is not told to wait for the lock: $args" ;;
    esac
done <"$tmp/apt.log"
echo "setup waits for the package lock"

#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/setup.sh" >&2

if [ ! -f "$root/build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    # The game alone: the tests and the benchmarks need packages that playing does not.
    cmake -S "$root" -B "$root/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >&2
fi
cmake --build "$root/build" --target mansion -j "$(nproc 2>/dev/null || echo 2)" >&2

for exe in "$root/build/mansion" "$root/build/app/mansion"; do
    [ -x "$exe" ] && exec "$exe" "$@"
done
echo "play: built, but found no mansion executable under $root/build" >&2
exit 1

#!/usr/bin/env bash
# Checks the format, builds everything and runs the tests, then again under address and
# undefined behaviour sanitizers. Benchmarks are built but not run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --test

echo "== format"
bash scripts/format.sh

jobs=$(nproc 2>/dev/null || echo 2)
run() {
    local dir=$1
    shift
    # An existing build directory keeps the generator it was made with.
    local generator=()
    if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
        generator=(-G Ninja)
    fi
    # Every test and benchmark, whatever an earlier configure (scripts/play.sh's) chose.
    set -- -DBUILD_TESTING=ON -DMANSION_BENCH=ON "$@"
    cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_CXX_FLAGS="-Wall -Wextra" "$@"
    # An option the project does not know would be ignored quietly; a run without its tests, or
    # a sanitizer run that silently is not one, must fail instead.
    for arg in "$@"; do
        case $arg in
        -D*=ON)
            local option=${arg#-D}
            option=${option%=ON}
            grep -q "^$option:BOOL=ON\$" "$dir/CMakeCache.txt" || {
                echo "test: $option did not stay on in $dir (the project has no such option)" >&2
                exit 1
            }
            ;;
        esac
    done
    cmake --build "$dir" -j "$jobs"
    (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$jobs")
}

echo "== build/ (RelWithDebInfo)"
run build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== build-asan/ (address and undefined sanitizers)"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
run build-asan -DCMAKE_BUILD_TYPE=Debug -DMANSION_SANITIZE=ON

echo "== all tests passed"

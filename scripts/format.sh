#!/usr/bin/env bash
# Checks that the C++ sources keep to .clang-format; with --fix, formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null 2>&1 || {
    echo "format: clang-format is missing (Debian package clang-format)" >&2
    exit 1
}
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inc')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "format: these sources differ from .clang-format; run scripts/format.sh --fix" >&2
    exit 1
fi
echo "format: the sources keep to .clang-format"

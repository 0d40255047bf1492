#!/bin/sh
# Builds the plug-in, the host and the tests into build/ (or the folder given).
set -eu
cd "$(dirname "$0")/.."
dir="${1:-build}"
if [ $# -gt 0 ]; then shift; fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCRUMBLER_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"

#!/bin/sh
# Checks that every C and C++ file of the checkout follows .clang-format, and
# names each one that does not; `clang-format -i FILE` mends it. Debian 12's
# clang-format (version 14) is the one the files are held to: other versions
# break some lines differently.
set -eu
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null 2>&1 || format=clang-format
# shellcheck disable=SC2046 # file names without blanks, one word each
"$format" --dry-run --Werror $(git ls-files '*.cpp' '*.h' '*.c')
echo "Every C and C++ file follows .clang-format"

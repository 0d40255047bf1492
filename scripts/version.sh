#!/bin/sh
# Prints the project's one version number, from the top CMakeLists.txt: the
# number the core, the plug-ins and every package carry.
set -eu
cd "$(dirname "$0")/.."
version="$(sed -n 's/^project(Crumbler2 VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || { echo "version.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
echo "$version"

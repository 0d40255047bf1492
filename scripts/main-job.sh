#!/bin/sh
# Sets up, builds, installs the plug-in for the current user and shows it
# through the command-line host.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh build
scripts/install.sh
vst_folder="${VST_PATH:-$HOME/.vst}"
build/crumbler-host info "${vst_folder%%:*}/Crumbler2.so"

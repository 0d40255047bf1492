#!/bin/sh
# Installs Crumbler2.so for the current user: into the first folder of
# VST_PATH, or ~/.vst. With --uninstall, removes what it installed.
set -eu
cd "$(dirname "$0")/.."

vst_folder="${VST_PATH:-$HOME/.vst}"
vst_folder="${vst_folder%%:*}"

if [ "${1:-}" = "--uninstall" ]; then
  rm -f "$vst_folder/Crumbler2.so"
  echo "Removed $vst_folder/Crumbler2.so"
  exit 0
fi

mkdir -p "$vst_folder"
install -m 0644 build/Crumbler2.so "$vst_folder/Crumbler2.so"
echo "Installed $vst_folder/Crumbler2.so"

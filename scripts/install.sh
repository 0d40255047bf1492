#!/bin/sh
# Installs Crumbler 2 for the current user:
#   Crumbler2.so   into the first folder of VST_PATH, or ~/.vst
#   Crumbler2.fxb  into ${XDG_DATA_HOME:-~/.local/share}/Crumbler2
#   the "path" value naming that folder, in the per-user registry hive under
#   ${XDG_CONFIG_HOME:-~/.config}/registry, where the plug-in looks for it.
# With --uninstall, removes all three.
set -eu
cd "$(dirname "$0")/.."

usage() {
  cat <<USAGE
usage: scripts/install.sh [--uninstall | --help]
Installs what the build made (build/) for the current user:
  Crumbler2.so   into the first folder of VST_PATH, or ~/.vst
  Crumbler2.fxb  into \${XDG_DATA_HOME:-~/.local/share}/Crumbler2
  the registry value that names that folder, under \${XDG_CONFIG_HOME:-~/.config}/registry
--uninstall removes all three.
USAGE
}

action=install
case "$#:${1:-}" in
  0:) ;;
  1:--uninstall) action=uninstall ;;
  1:--help | 1:-h) usage; exit 0 ;;
  *) echo "install.sh: unknown argument '$*'" >&2; usage >&2; exit 2 ;;
esac

vst_folder="${VST_PATH:-$HOME/.vst}"
vst_folder="${vst_folder%%:*}"
data_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Crumbler2"
hive="${XDG_CONFIG_HOME:-$HOME/.config}/registry/HKEY_LOCAL_MACHINE"
key="$hive/SOFTWARE/quillmoor/Crumbler2"

if [ "$action" = uninstall ]; then
  rm -f "$vst_folder/Crumbler2.so" "$data_folder/Crumbler2.fxb" "$key/path"
  rmdir "$data_folder" "$key" "$hive/SOFTWARE/quillmoor" 2>/dev/null || true
  echo "Removed Crumbler 2 from $vst_folder, $data_folder and the registry"
  exit 0
fi

for built in build/Crumbler2.so build/Crumbler2.fxb; do
  [ -f "$built" ] || { echo "install.sh: no $built: build first (scripts/build.sh)" >&2; exit 1; }
done
mkdir -p "$vst_folder" "$data_folder" "$key"
install -m 0644 build/Crumbler2.so "$vst_folder/Crumbler2.so"
install -m 0644 build/Crumbler2.fxb "$data_folder/Crumbler2.fxb"
# The value holds the folder's bytes exactly, with the terminator a string value carries.
printf '%s\0' "$data_folder" > "$key/path"
echo "Installed:"
echo "  the plug-in        $vst_folder/Crumbler2.so"
echo "  the factory bank   $data_folder/Crumbler2.fxb"
echo "  its folder's name  $key/path"

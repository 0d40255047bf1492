#!/bin/sh
# Installs Crumbler 2 for the current user:
#   Crumbler2.so   into the first folder of VST_PATH, or ~/.vst
#   Crumbler2.fxb  into ${XDG_DATA_HOME:-~/.local/share}/Crumbler2
#   the "path" value naming that folder, in the per-user registry hive under
#   ${XDG_CONFIG_HOME:-~/.config}/registry, where the plug-in looks for it;
#   Crumbler2.lv2  the LV2 edition, into the first folder of LV2_PATH, or ~/.lv2;
#   Crumbler2.vst3 the VST3 edition, into ~/.vst3, where VST3 hosts look.
# With --uninstall, removes all five.
set -eu
cd "$(dirname "$0")/.."

usage() {
  cat <<USAGE
usage: scripts/install.sh [--uninstall | --help]
Installs what the build made (build/) for the current user:
  Crumbler2.so   into the first folder of VST_PATH, or ~/.vst
  Crumbler2.fxb  into \${XDG_DATA_HOME:-~/.local/share}/Crumbler2
  the registry value that names that folder, under \${XDG_CONFIG_HOME:-~/.config}/registry
  Crumbler2.lv2  the LV2 bundle, into the first folder of LV2_PATH, or ~/.lv2
  Crumbler2.vst3 the VST3 bundle, into ~/.vst3
--uninstall removes all five.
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
lv2_folder="${LV2_PATH:-$HOME/.lv2}"
lv2_folder="${lv2_folder%%:*}"
[ -n "$lv2_folder" ] || lv2_folder="$HOME/.lv2"
# VST3 hosts on Linux look in ~/.vst3 (and system folders); they read no
# variable for it.
vst3_folder="$HOME/.vst3"

if [ "$action" = uninstall ]; then
  rm -f "$vst_folder/Crumbler2.so" "$data_folder/Crumbler2.fxb" "$key/path"
  rmdir "$data_folder" "$key" "$hive/SOFTWARE/quillmoor" 2>/dev/null || true
  rm -rf "$lv2_folder/Crumbler2.lv2" "$vst3_folder/Crumbler2.vst3"
  rmdir "$vst3_folder" 2>/dev/null || true
  echo "Removed Crumbler 2 from $vst_folder, $data_folder, the registry, $lv2_folder and $vst3_folder"
  exit 0
fi

for built in build/Crumbler2.so build/Crumbler2.fxb build/Crumbler2.lv2/manifest.ttl \
    build/Crumbler2.vst3/Contents/x86_64-linux/Crumbler2.so \
    build/Crumbler2.vst3/Contents/Resources/moduleinfo.json; do
  [ -f "$built" ] || { echo "install.sh: no $built: build first (scripts/build.sh)" >&2; exit 1; }
done
mkdir -p "$vst_folder" "$data_folder" "$key"
install -m 0644 build/Crumbler2.so "$vst_folder/Crumbler2.so"
install -m 0644 build/Crumbler2.fxb "$data_folder/Crumbler2.fxb"
# The value holds the folder's bytes exactly, with the terminator a string value carries.
printf '%s\0' "$data_folder" > "$key/path"
# The bundle as a whole, replacing an older one; its libraries as Debian's are, 0644.
mkdir -p "$lv2_folder"
rm -rf "$lv2_folder/Crumbler2.lv2"
mkdir "$lv2_folder/Crumbler2.lv2"
install -m 0644 build/Crumbler2.lv2/* "$lv2_folder/Crumbler2.lv2/"
# The VST3 bundle the same way, its folders as they are.
rm -rf "$vst3_folder/Crumbler2.vst3"
for part in Contents/x86_64-linux/Crumbler2.so Contents/Resources/moduleinfo.json; do
  mkdir -p "$vst3_folder/Crumbler2.vst3/$(dirname "$part")"
  install -m 0644 "build/Crumbler2.vst3/$part" "$vst3_folder/Crumbler2.vst3/$part"
done
echo "Installed:"
echo "  the plug-in        $vst_folder/Crumbler2.so"
echo "  the factory bank   $data_folder/Crumbler2.fxb"
echo "  its folder's name  $key/path"
echo "  the LV2 edition    $lv2_folder/Crumbler2.lv2"
echo "  the VST3 edition   $vst3_folder/Crumbler2.vst3"

#!/bin/sh
# Installs Crumbler 2 for the current user:
#   Crumbler2.so   into the first folder of VST_PATH, or ~/.vst
#   Crumbler2.fxb  into ${XDG_DATA_HOME:-~/.local/share}/Crumbler2
#   the "path" value naming that folder, in the per-user registry hive under
#   ${XDG_CONFIG_HOME:-~/.config}/registry, where the plug-in looks for it;
#   Crumbler2.lv2  the LV2 edition, into the first folder of LV2_PATH, or ~/.lv2;
#   Crumbler2.clap the CLAP edition, into the first folder of CLAP_PATH, or ~/.clap;
#   Crumbler2.vst3 the VST3 edition, into ~/.vst3, where VST3 hosts look.
# With --uninstall, removes all six and the folders it made that are left empty.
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
  Crumbler2.clap the CLAP plug-in, into the first folder of CLAP_PATH, or ~/.clap
  Crumbler2.vst3 the VST3 bundle, into ~/.vst3
--uninstall removes all six, and the folders made for them that are left empty.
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
[ -n "$vst_folder" ] || vst_folder="$HOME/.vst"
data_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Crumbler2"
hive="${XDG_CONFIG_HOME:-$HOME/.config}/registry/HKEY_LOCAL_MACHINE"
key="$hive/SOFTWARE/quillmoor/Crumbler2"
lv2_folder="${LV2_PATH:-$HOME/.lv2}"
lv2_folder="${lv2_folder%%:*}"
[ -n "$lv2_folder" ] || lv2_folder="$HOME/.lv2"
clap_folder="${CLAP_PATH:-$HOME/.clap}"
clap_folder="${clap_folder%%:*}"
[ -n "$clap_folder" ] || clap_folder="$HOME/.clap"
# VST3 hosts on Linux look in ~/.vst3 (and system folders); they read no
# variable for it.
vst3_folder="$HOME/.vst3"

if [ "$action" = uninstall ]; then
  # What was installed, then the folders the install made, when they hold
  # nothing else: the registry's up to the configuration folder.
  said=""
  say() {
    [ -n "$said" ] || echo "Removed:"
    said=yes
    printf '  %-18s %s\n' "$1" "$2"
  }
  for entry in "the plug-in:$vst_folder/Crumbler2.so" "the factory bank:$data_folder/Crumbler2.fxb" \
               "its folder's name:$key/path" "the LV2 edition:$lv2_folder/Crumbler2.lv2" \
               "the CLAP edition:$clap_folder/Crumbler2.clap" \
               "the VST3 edition:$vst3_folder/Crumbler2.vst3"; do
    what="${entry%%:*}"
    path="${entry#*:}"
    if [ -e "$path" ]; then rm -rf "$path"; say "$what" "$path"; fi
  done
  for folder in "$data_folder" "$key" "$hive/SOFTWARE/quillmoor" "$hive/SOFTWARE" "$hive" \
                "${hive%/*}" "$vst_folder" "$lv2_folder" "$clap_folder" "$vst3_folder"; do
    if [ -d "$folder" ] && rmdir "$folder" 2>/dev/null; then say "an empty folder" "$folder"; fi
  done
  [ -n "$said" ] || echo "Crumbler 2 is not installed for this user: nothing to remove"
  exit 0
fi

for built in build/Crumbler2.so build/Crumbler2.fxb build/Crumbler2.lv2/manifest.ttl build/Crumbler2.clap \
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
mkdir -p "$clap_folder"
install -m 0644 build/Crumbler2.clap "$clap_folder/Crumbler2.clap"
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
echo "  the CLAP edition   $clap_folder/Crumbler2.clap"
echo "  the VST3 edition   $vst3_folder/Crumbler2.vst3"

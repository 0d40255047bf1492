#!/bin/sh
# install_test.sh SOURCE_DIR BUILD_DIR CRUMBLER_HOST
set -eu
source_dir="$1"; build_dir="$2"; crumbler_host="$3"

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The script installs what the build made; point it at this build's files.
work="$home/checkout"
mkdir -p "$work/scripts" "$work/build"
cp "$source_dir/scripts/install.sh" "$work/scripts/"
cp "$build_dir/Crumbler2.so" "$build_dir/Crumbler2.fxb" "$work/build/"
cp -r "$build_dir/Crumbler2.lv2" "$build_dir/Crumbler2.vst3" "$work/build/"
cp "$build_dir/Crumbler2.clap" "$work/build/"

export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
unset VST_PATH LV2_PATH CLAP_PATH DISPLAY
export CRUMBLER_ERROR_BOX=stderr

# --help and a mistyped argument install nothing; the second fails.
sh "$work/scripts/install.sh" --help >"$home/help.txt" || fail "--help failed"
grep -q "usage: scripts/install.sh" "$home/help.txt" || fail "--help shows no usage"
if sh "$work/scripts/install.sh" --unistall 2>"$home/error.txt"; then fail "--unistall was accepted"; fi
grep -q "unknown argument '--unistall'" "$home/error.txt" || fail "no word on --unistall"
[ ! -e "$home/.vst" ] && [ ! -e "$XDG_DATA_HOME" ] && [ ! -e "$home/.lv2" ] && [ ! -e "$home/.clap" ] &&
  [ ! -e "$home/.vst3" ] ||
  fail "installed on --help or --unistall"

sh "$work/scripts/install.sh" >"$home/installed.txt"
grep -q "the factory bank   $XDG_DATA_HOME/Crumbler2/Crumbler2.fxb" "$home/installed.txt" ||
  fail "install did not say where the bank went: $(cat "$home/installed.txt")"
plugin="$home/.vst/Crumbler2.so"
[ -f "$plugin" ] || fail "no plug-in in ~/.vst"

cd "$home"
"$crumbler_host" info "$plugin" >"$home/info.txt" 2>"$home/boxes.txt"
[ ! -s "$home/boxes.txt" ] || fail "a box was shown: $(cat "$home/boxes.txt")"
grep -q "  0  Clean Slate" "$home/info.txt" || fail "program 0 is not the factory's"
grep -q " 31  Digital Wasteland" "$home/info.txt" || fail "program 31 is not the factory's"

# The LV2 edition where lilv looks by default, found by its URI.
[ -f "$home/.lv2/Crumbler2.lv2/manifest.ttl" ] || fail "no LV2 bundle in ~/.lv2"
"$crumbler_host" info https://quillmoor.com/plugins/crumbler2 >"$home/lv2-info.txt" 2>&1 ||
  fail "the installed LV2 edition was not found: $(cat "$home/lv2-info.txt")"
grep -q "bundle      $home/.lv2/Crumbler2.lv2/" "$home/lv2-info.txt" ||
  fail "the LV2 edition found is not the installed one: $(cat "$home/lv2-info.txt")"
grep -q "  0  00 Clean Slate" "$home/lv2-info.txt" || fail "the LV2 presets are not the factory's"

# A bank gone from where the registry says: the host names both after the box.
bank="$XDG_DATA_HOME/Crumbler2/Crumbler2.fxb"
mv "$bank" "$home/bank.fxb"
"$crumbler_host" info "$plugin" >/dev/null 2>"$home/boxes.txt"
mv "$home/bank.fxb" "$bank"
[ "$(tail -n 1 "$home/boxes.txt")" = "crumbler-host: Crumbler 2 read the folder $XDG_DATA_HOME/Crumbler2 \
from the registry file $XDG_CONFIG_HOME/registry/HKEY_LOCAL_MACHINE/SOFTWARE/quillmoor/Crumbler2/path, \
and found no bank $bank; scripts/install.sh, or the crumbler2 package, installs both" ] || fail "no word on the missing bank: $(cat "$home/boxes.txt")"

# The CLAP edition where hosts look by default, as Debian's are: mode 0644.
clap="$home/.clap/Crumbler2.clap"
[ -f "$clap" ] || fail "no CLAP plug-in in ~/.clap"
[ "$(stat -c %a "$clap")" = 644 ] || fail "the CLAP plug-in is mode $(stat -c %a "$clap")"
"$crumbler_host" info "$clap" >"$home/clap-info.txt" 2>&1 ||
  fail "the installed CLAP edition does not load: $(cat "$home/clap-info.txt")"
grep -q " 31  Digital Wasteland" "$home/clap-info.txt" || fail "the CLAP presets are not the factory's"

# The VST3 edition where VST3 hosts look, its libraries 0644 as Debian's are.
vst3="$home/.vst3/Crumbler2.vst3"
[ "$(stat -c %a "$vst3/Contents/x86_64-linux/Crumbler2.so")" = 644 ] || fail "no VST3 module in ~/.vst3"
cmp -s "$vst3/Contents/Resources/moduleinfo.json" "$build_dir/Crumbler2.vst3/Contents/Resources/moduleinfo.json" ||
  fail "no moduleinfo.json in the installed VST3 bundle"
"$crumbler_host" info "$vst3" >"$home/vst3-info.txt" 2>&1 ||
  fail "the installed VST3 edition does not load: $(cat "$home/vst3-info.txt")"
grep -q " 31  Digital Wasteland" "$home/vst3-info.txt" || fail "the VST3 programs are not the factory's"

VST_PATH="$home/first:$home/second" LV2_PATH="$home/lv2-first:$home/lv2-second" \
  CLAP_PATH="$home/clap-first:$home/clap-second" sh "$work/scripts/install.sh" >/dev/null
[ -f "$home/first/Crumbler2.so" ] || fail "VST_PATH's first folder was not used"
[ -f "$home/lv2-first/Crumbler2.lv2/crumbler2_dsp.so" ] || fail "LV2_PATH's first folder was not used"
[ -f "$home/clap-first/Crumbler2.clap" ] || fail "CLAP_PATH's first folder was not used"
VST_PATH="$home/first" LV2_PATH="$home/lv2-first" CLAP_PATH="$home/clap-first" \
  sh "$work/scripts/install.sh" --uninstall >/dev/null
[ ! -e "$home/lv2-first" ] && [ ! -e "$home/first" ] && [ ! -e "$home/clap-first" ] ||
  fail "the folders of VST_PATH, LV2_PATH and CLAP_PATH were left behind"

# Uninstall takes what it installed and the folders it made, says so, and on
# a second run says there was nothing; a folder holding something else stays
# until it is empty.
sh "$work/scripts/install.sh" >/dev/null
registry="$XDG_CONFIG_HOME/registry"
other="$registry/HKEY_LOCAL_MACHINE/SOFTWARE/other"
mkdir "$other"
sh "$work/scripts/install.sh" --uninstall >"$home/uninstalled.txt"
for gone in "$plugin" "$home/.vst" "$XDG_DATA_HOME/Crumbler2" "$home/.lv2" "$home/.clap" "$home/.vst3" \
            "$registry/HKEY_LOCAL_MACHINE/SOFTWARE/quillmoor"; do
  [ ! -e "$gone" ] || fail "$gone left behind"
  grep -qF " $gone" "$home/uninstalled.txt" || fail "uninstall did not name $gone: $(cat "$home/uninstalled.txt")"
done
[ -d "$other" ] || fail "uninstall removed another program's registry key"
sh "$work/scripts/install.sh" --uninstall >"$home/uninstalled.txt"
[ "$(cat "$home/uninstalled.txt")" = "Crumbler 2 is not installed for this user: nothing to remove" ] ||
  fail "a second uninstall said: $(cat "$home/uninstalled.txt")"
rmdir "$other"
sh "$work/scripts/install.sh" --uninstall >"$home/uninstalled.txt"
[ ! -e "$registry" ] || fail "the emptied registry folders were left behind"
grep -qF "an empty folder    $registry" "$home/uninstalled.txt" ||
  fail "uninstall did not name the registry folder: $(cat "$home/uninstalled.txt")"

# Uninstalled, a fresh instance shows the two load errors in order and runs on
# defaults; the host adds where the plug-in looked.
"$crumbler_host" info "$work/build/Crumbler2.so" >"$home/info.txt" 2>"$home/boxes.txt"
expected="Crumbler 2.1: Load Error: Registry key could not be opened. Please backup your settings and reinstall.
Crumbler 2.1: Load Error: Preset file 'Crumbler2.fxb' could not be opened. Please backup your settings and reinstall.
crumbler-host: Crumbler 2 could not read the registry file $XDG_CONFIG_HOME/registry/HKEY_LOCAL_MACHINE/SOFTWARE/quillmoor/Crumbler2/path, \
so it looked for its bank as Crumbler2.fxb in the current folder, $(pwd -P); scripts/install.sh, or the crumbler2 package, installs both"
[ "$(cat "$home/boxes.txt")" = "$expected" ] || fail "boxes: $(cat "$home/boxes.txt")"
grep -q "  0  Default" "$home/info.txt" || fail "program 0 is not the default"
echo ok

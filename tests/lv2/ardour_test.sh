#!/bin/sh
# ardour_test.sh BUNDLE TABLE VST_PLUGIN CRUMBLER_HOST SAME_SAMPLES
# Ardour, through its headless Lua session tool, loads the LV2 plug-in, lists
# one preset for each program of the factory table, labelled so that they run
# in program order, and bounces a recording through eight programs one after
# another in the same process, as a session exports again and again; each
# bounce holds the samples that crumbler-host renders from the same recording
# through the VST 2.4 edition at the same factory program, bit for bit, and
# the process ends cleanly. Ardour computes with subnormal numbers here, as
# crumbler-host does (ardour_render.lua).
set -eu
BUNDLE="$1"; table="$2"; vst="$3"; crumbler_host="$4"; same_samples="$5"
. "$(dirname "$0")/lv2_test_common.sh"
need ardour7-lua

key="$XDG_CONFIG_HOME/registry/HKEY_LOCAL_MACHINE/SOFTWARE/quillmoor/Crumbler2"
mkdir -p "$key" "$XDG_DATA_HOME/Crumbler2"
"$crumbler_host" bank write "$table" "$XDG_DATA_HOME/Crumbler2/Crumbler2.fxb" >/dev/null
printf '%s\0' "$XDG_DATA_HOME/Crumbler2" >"$key/path"

programs="0 4 8 12 16 20 24 28"
CRUMBLER_PLUGIN_URI="$plugin_uri" CRUMBLER_SESSION="$work/session" CRUMBLER_PROGRAMS="$programs" \
  timeout 120 ardour7-lua "$(dirname "$0")/ardour_render.lua" >"$work/ardour.txt" 2>&1 ||
  fail "ardour7-lua: $(cat "$work/ardour.txt")"

sed -n 's/^preset [^ ]* //p' "$work/ardour.txt" >"$work/presets.txt"
table_preset_labels "$table" >"$work/labels.txt"
diff "$work/labels.txt" "$work/presets.txt" >"$work/diff.txt" ||
  fail "Ardour's presets are not the table's programs in its order: $(cat "$work/diff.txt")"
echo "Ardour lists $(wc -l <"$work/presets.txt") presets, in program order"

# shellcheck disable=SC2046 # two paths without blanks
set -- $(sed -n 's/^recorded //p' "$work/ardour.txt")
[ $# -eq 2 ] || fail "no recording: $(cat "$work/ardour.txt")"
recording="$1"
# Both of the track's inputs took the same port: the left file is the input.
"$same_samples" "$1" "$2" >"$work/same.txt" ||
  fail "the recording's channels differ: $(cat "$work/same.txt")"

bounces=0
for program in $programs; do
  # shellcheck disable=SC2046 # two paths without blanks
  set -- $(sed -n "s/^bounced $program //p" "$work/ardour.txt")
  [ $# -eq 2 ] || fail "program $program: no bounce: $(cat "$work/ardour.txt")"
  "$crumbler_host" render "$vst" "$recording" "$work/vst.wav" --program "$program" \
    >"$work/log.txt" 2>&1 || fail "crumbler-host: $(cat "$work/log.txt")"
  "$same_samples" "$1+$2" "$work/vst.wav" >"$work/same.txt" ||
    fail "program $program: Ardour's bounce differs from the VST 2.4 render: $(cat "$work/same.txt")"
  echo "program $program: $(cat "$work/same.txt")"
  bounces=$((bounces + 1))
done
echo "Ardour: $bounces bounces in one process through the LV2 plug-in equal the VST 2.4 renders"

#!/bin/sh
# ardour_vst3_test.sh BUNDLE TABLE VST_PLUGIN CRUMBLER_HOST SAME_SAMPLES
# Ardour's VST3 scanner indexes the bundle from ~/.vst3; its headless Lua
# session tool then loads the plug-in from that index on the dummy backend,
# lists one preset for each program of the factory table under its name,
# and bounces a recording through a table of programs and settings. Each
# bounce holds the samples that crumbler-host renders from the same
# recording through the VST 2.4 edition at the same program and settings,
# bit for bit. Ardour computes with subnormal numbers here, as crumbler-host
# does (ardour_vst3_render.lua). Last, a session saved with the plug-in at a
# program and an edit opens again with the same values, and the plug-in's
# state Ardour keeps holds the same program and values
# (ardour_vst3_session.lua).
set -eu
bundle="$1"; table="$2"; vst="$3"; crumbler_host="$4"; same_samples="$5"
. "$(dirname "$0")/../support/script_common.sh"
need ardour7-lua
scanner=/usr/lib/ardour7/ardour-vst3-scanner
[ -x "$scanner" ] || { echo "Ardour 7's VST3 scanner is not installed"; exit 77; }
export XDG_CACHE_HOME="$HOME/cache"

# Where Ardour looks, a copy as the install script makes.
mkdir -p "$HOME/.vst3"
cp -r "$bundle" "$HOME/.vst3/"
installed="$HOME/.vst3/$(basename "$bundle")"
LD_LIBRARY_PATH=/usr/lib/ardour7 DISPLAY= timeout 60 "$scanner" -v "$installed" \
  >"$work/scan.txt" 2>&1 || fail "the scanner failed: $(cat "$work/scan.txt")"
class_id="$("$crumbler_host" info "$bundle" --json | sed -n 's/.*"classId": "\([0-9A-F]*\)".*/\1/p')"
for expected in "uid=\"$class_id\"" 'name="Crumbler2"' 'vendor="Quillmoor"' \
    'category="Fx|Distortion"' 'n_inputs="2"' 'n_outputs="2"'; do
  grep -qF "$expected" "$work/scan.txt" || fail "the scanner's index lacks $expected: $(cat "$work/scan.txt")"
done
echo "Ardour's VST3 scanner indexes Crumbler2 ($class_id)"
# A session trusts an index only when it is newer than the module.
find "$XDG_CACHE_HOME" -name '*.v3i' -exec touch -d '+1 minute' {} +

# The VST 2.4 edition reads its factory programs from the installed bank.
key="$XDG_CONFIG_HOME/registry/HKEY_LOCAL_MACHINE/SOFTWARE/quillmoor/Crumbler2"
mkdir -p "$key" "$XDG_DATA_HOME/Crumbler2"
"$crumbler_host" bank write "$table" "$XDG_DATA_HOME/Crumbler2/Crumbler2.fxb" >/dev/null
printf '%s\0' "$XDG_DATA_HOME/Crumbler2" >"$key/path"

# program|settings: parameter index=value for Ardour, name=value for crumbler-host.
cases="0|
4|
16|
24|
0|0=0.3 7=1 2=0.42 11=1 3=0.6 9=0.7 10=0.5 6=0.8
13|5=0.9 10=1 9=0.5"
names="Cutoff1 Rezo1 Bits Freq Cutoff2 Rezo2 Mix FiltTyp1 FiltTyp2 Interpol IPolType RedType"
# One Ardour process a case: its plug-in is the first instance there.
bounces=0
while IFS='|' read -r program settings; do
  session="$work/session-$bounces"
  CRUMBLER_CLASS_ID="$class_id" CRUMBLER_SESSION="$session" CRUMBLER_PROGRAM="$program" \
    CRUMBLER_SETTINGS="$settings" \
    timeout 120 ardour7-lua "$(dirname "$0")/ardour_vst3_render.lua" </dev/null >"$work/ardour.txt" 2>&1 ||
    fail "ardour7-lua: $(cat "$work/ardour.txt")"
  if [ "$bounces" -eq 0 ]; then
    sed -n 's/^preset [^ ]* //p' "$work/ardour.txt" | sort >"$work/presets.txt"
    table_program_names "$table" | sort >"$work/programs.txt"
    diff "$work/programs.txt" "$work/presets.txt" >"$work/diff.txt" ||
      fail "Ardour's presets are not the table's programs: $(cat "$work/diff.txt")"
    echo "Ardour lists $(wc -l <"$work/presets.txt") presets named as the factory programs"
  fi
  # shellcheck disable=SC2046 # two paths without blanks
  set -- $(sed -n 's/^recorded //p' "$work/ardour.txt") $(sed -n 's/^bounced //p' "$work/ardour.txt")
  [ $# -eq 4 ] || fail "program $program: no recording or no bounce: $(cat "$work/ardour.txt")"
  # Both of the track's inputs took the same port: the left file is the input.
  "$same_samples" "$1" "$2" >"$work/same.txt" ||
    fail "the recording's channels differ: $(cat "$work/same.txt")"
  recorded="$1"; left="$3"; right="$4"
  sets=""
  for setting in $settings; do
    # shellcheck disable=SC2086 # the names, one word each
    name="$(echo $names | cut -d' ' -f$((${setting%%=*} + 1)))"
    sets="$sets --set $name=${setting#*=}"
  done
  # shellcheck disable=SC2086 # one word per argument
  "$crumbler_host" render "$vst" "$recorded" "$work/vst.wav" --program "$program" $sets \
    </dev/null >"$work/log.txt" 2>&1 || fail "crumbler-host: $(cat "$work/log.txt")"
  "$same_samples" "$left+$right" "$work/vst.wav" >"$work/same.txt" ||
    fail "program $program, settings '$settings': Ardour's bounce differs from the VST 2.4 render: $(cat "$work/same.txt")"
  echo "program $program, settings '$settings': $(cat "$work/same.txt")"
  bounces=$((bounces + 1))
done <<CASES
$cases
CASES
echo "Ardour: $bounces bounces through the VST3 plug-in equal the VST 2.4 renders"

session="$work/session-state"
for step in save open; do
  CRUMBLER_CLASS_ID="$class_id" CRUMBLER_SESSION="$session" CRUMBLER_PROGRAM=9 \
    CRUMBLER_STEP="$step" timeout 120 ardour7-lua "$(dirname "$0")/ardour_vst3_session.lua" \
    </dev/null >"$work/ardour.txt" 2>&1 || fail "ardour7-lua, $step: $(cat "$work/ardour.txt")"
done
# Program 9's values, with Mix at 0.5.
expected="$(table_program_values "$table" 9 | awk '{ $7 = "0.5"; print }')"
shown="$(sed -n 's/^param \([0-9]*\) //p' "$work/ardour.txt" | head -n 12 | tr '\n' ' ')"
python3 - "$expected" "$shown" <<'PYTHON' || fail "the reopened session shows other values: $shown"
import sys
expected = [float(v) for v in sys.argv[1].split()]
shown = [float(v) for v in sys.argv[2].split()]
# Ardour prints single-precision values as doubles.
sys.exit(len(shown) != 12 or any(abs(a - b) > 1e-6 for a, b in zip(expected, shown)))
PYTHON
grep -q "^preset $(table_program_names "$table" | sed -n 10p)\$" "$work/ardour.txt" ||
  fail "Ardour remembers another program: $(grep '^preset' "$work/ardour.txt")"
state() { sed -n 's/.*<chunk>\([^<]*\)<\/chunk>.*/\1/p' "$1" | base64 -d | od -An -tx1 -v | tr -d ' \n'; }
saved="$(state "$session/state.ardour")"; reopened="$(state "$session/reopened.ardour")"
# The component's state follows the tag CR2S (43523253), version 1, program 9.
case "$saved" in *435232530100000009000000*) ;; *) fail "the saved state holds another program: $saved" ;; esac
[ "$saved" = "$reopened" ] || fail "the state saved after reopening differs: $saved, then $reopened"
echo "Ardour: a session saved at program 9 with an edit opens again with the same values and state"

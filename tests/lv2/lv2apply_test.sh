#!/bin/sh
# lv2apply_test.sh BUNDLE TABLE VST_PLUGIN CRUMBLER_HOST SAME_SAMPLES
# The same input through lilv's lv2apply and through crumbler-host render of
# the VST 2.4 edition gives the same samples, bit for bit: at settings that
# take every filter type, quantiser rule and interpolation mode, and at
# several factory programs (given to lv2apply as the table's values, and to
# crumbler-host as the VST 2.4 bank's program and the LV2 preset).
#
# Each render is a process of its own with one instance, so the process-wide
# anti-denormal table starts the same way in both.
set -eu
BUNDLE="$1"; table="$2"; vst="$3"; crumbler_host="$4"; same_samples="$5"
. "$(dirname "$0")/lv2_test_common.sh"
need lv2apply

"$crumbler_host" demo-signal "$work/in.wav" --seconds 1 >/dev/null

checked=0
# compare LABEL "SYMBOL VALUE ..." [PROGRAM]
compare() {
  label="$1"; program="${3:-}"
  # Symbols and values hold no blanks: plain words on both command lines.
  # shellcheck disable=SC2086
  set -- $2
  controls=""; sets=""
  while [ $# -ge 2 ]; do
    controls="$controls -c $1 $2"
    sets="$sets --set $1=$2"
    shift 2
  done
  # shellcheck disable=SC2086
  lv2apply -i "$work/in.wav" -o "$work/lv2apply.wav" $controls "$plugin_uri" >"$work/log.txt" 2>&1 ||
    fail "$label: lv2apply: $(cat "$work/log.txt")"
  if [ -n "$program" ]; then
    "$crumbler_host" render "$vst" "$work/in.wav" "$work/vst.wav" --program "$program" \
      >"$work/log.txt" 2>&1 || fail "$label: crumbler-host: $(cat "$work/log.txt")"
    "$crumbler_host" render "$BUNDLE" "$work/in.wav" "$work/preset.wav" --program "$program" \
      >"$work/log.txt" 2>&1 || fail "$label: crumbler-host (LV2): $(cat "$work/log.txt")"
    "$same_samples" "$work/preset.wav" "$work/vst.wav" >"$work/same.txt" ||
      fail "$label: the LV2 preset renders otherwise than the VST 2.4 program: $(cat "$work/same.txt")"
  else
    # shellcheck disable=SC2086 # one --set per pair
    "$crumbler_host" render "$vst" "$work/in.wav" "$work/vst.wav" $sets >"$work/log.txt" 2>&1 ||
      fail "$label: crumbler-host: $(cat "$work/log.txt")"
  fi
  "$same_samples" "$work/lv2apply.wav" "$work/vst.wav" >"$work/same.txt" ||
    fail "$label: $(cat "$work/same.txt")"
  echo "$label: $(cat "$work/same.txt")"
  checked=$((checked + 1))
}

#        setting              symbol value ...
compare "default"             ""
compare "lp-lp resonant"      "cutoff1 0.35 rezo1 0.8 cutoff2 0.6 rezo2 0.7"
compare "hp-hp"               "cutoff1 0.3 rezo1 0.5 filttyp1 1 cutoff2 0.45 rezo2 0.9 filttyp2 1"
compare "lp-hp"               "cutoff1 0.5 rezo1 0.95 cutoff2 0.2 rezo2 0.3 filttyp2 1"
compare "hp-lp"               "cutoff1 0.1 rezo1 0.2 filttyp1 1 cutoff2 0.8 rezo2 0.99"
compare "bits cut to zero"    "bits 0.3"
compare "bits rounded down"   "bits 0.3 redtype 1"
compare "two levels"          "bits 0 redtype 1"
compare "hold"                "freq 0.6"
compare "hold linear"         "freq 0.6 interpol 1"
compare "hold B-spline"       "freq 0.6 interpol 1 ipoltype 0.5"
compare "hold sine"           "freq 0 interpol 0.7 ipoltype 1"
compare "switches between steps" "filttyp1 0.7 redtype 0.999 bits 0.4 ipoltype 0.49 interpol 0.5 freq 0.8"
compare "everything, half wet" "cutoff1 0.25 rezo1 0.97 bits 0.15 freq 0.8 cutoff2 0.3 rezo2 0.96 mix 0.5 filttyp1 1 interpol 0.6 ipoltype 1"

# Factory programs: the VST 2.4 edition reads its bank through the registry.
key="$XDG_CONFIG_HOME/registry/HKEY_LOCAL_MACHINE/SOFTWARE/quillmoor/Crumbler2"
mkdir -p "$key" "$XDG_DATA_HOME/Crumbler2"
"$crumbler_host" bank write "$table" "$XDG_DATA_HOME/Crumbler2/Crumbler2.fxb" >/dev/null
printf '%s\0' "$XDG_DATA_HOME/Crumbler2" >"$key/path"
columns="$(sed -n '/^[^#].*|/p' "$table" | head -n 1 | cut -d'|' -f2 | tr 'A-Z' 'a-z')"
for program in 0 8 16 24 31; do
  row="$(sed -n '/^[^#].*|/p' "$table" | tail -n +2 | sed -n "$((program + 1))p")"
  values="$(echo "$row" | cut -d'|' -f2)"
  controls="$(echo "$columns" "$values" | awk '{ n = NF / 2; for (i = 1; i <= n; i++) printf "%s %s ", $i, $(i + n) }')"
  compare "program $program ($(echo "$row" | cut -d'|' -f1 | sed 's/[[:space:]]*$//'))" "$controls" "$program"
done
echo "$checked renders through lv2apply equal crumbler-host's of the VST 2.4 edition"

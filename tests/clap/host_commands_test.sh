#!/bin/sh
# host_commands_test.sh CLAP VST CRUMBLER_HOST SAME_SAMPLES
# The command-line host's commands on the CLAP edition: info lists what the
# module says, render writes the VST 2.4 edition's samples at the same
# settings, and snapshot shows its pixels, at 1 and at 2.
set -eu
clap="$1"; vst="$2"; crumbler_host="$3"; same_samples="$4"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export CRUMBLER_ERROR_BOX=stderr
unset CRUMBLER_SCALE

"$crumbler_host" info "$clap" >"$work/info.txt" 2>&1 || fail "info: $(cat "$work/info.txt")"
for line in "format      CLAP" "id          com.quillmoor.crumbler2" \
            "features    audio-effect distortion stereo" "parameters  12" \
            "   10  IPolType  Lin" "programs    32 (none current)" " 31  Digital Wasteland"; do
  grep -qF "$line" "$work/info.txt" || fail "info lacks '$line': $(cat "$work/info.txt")"
done

sets="--set Cutoff1=0.4 --set Rezo1=0.8 --set Bits=0.3 --set Freq=0.5 --set Cutoff2=0.7
      --set Rezo2=0.2 --set Mix=0.9 --set FiltTyp1=1 --set FiltTyp2=0 --set Interpol=0.6
      --set IPolType=0.5 --set RedType=1"
"$crumbler_host" demo-signal "$work/in.wav" --seconds 1 >/dev/null 2>&1 || fail "demo-signal"
# shellcheck disable=SC2086 # one word per option
"$crumbler_host" render "$vst" "$work/in.wav" "$work/vst.wav" $sets >/dev/null 2>&1 ||
  fail "render through the VST 2.4 edition"
# shellcheck disable=SC2086
"$crumbler_host" render "$clap" "$work/in.wav" "$work/clap.wav" $sets >"$work/render.txt" 2>&1 ||
  fail "render through the CLAP edition: $(cat "$work/render.txt")"
"$same_samples" "$work/vst.wav" "$work/clap.wav" || fail "the renders differ"

command -v xvfb-run >/dev/null 2>&1 || { echo "no xvfb-run: the snapshots are left out"; exit 77; }
for scale in 1 2; do
  for edition in vst clap; do
    if [ "$edition" = vst ]; then plugin="$vst"; else plugin="$clap"; fi
    # shellcheck disable=SC2086
    xvfb-run -a "$crumbler_host" snapshot "$plugin" "$work/$edition-$scale.png" $sets \
      --scale "$scale" >/dev/null 2>&1 || fail "snapshot of the $edition edition at $scale"
  done
  cmp -s "$work/vst-$scale.png" "$work/clap-$scale.png" ||
    fail "the CLAP editor at $scale does not show the VST 2.4 editor's pixels"
done
echo ok

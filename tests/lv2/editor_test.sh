#!/bin/sh
# editor_test.sh BUNDLE VST_PLUGIN CRUMBLER_HOST
# The LV2 UI in crumbler-host, a host that gives it ui:touch: a drag made
# with real X events reaches the host as one gesture with its changes, and
# the UI shows the same pixels as the VST 2.4 editor at the same values, at
# scale 1 and at the ui:scaleFactor a scaling host passes.
set -eu
BUNDLE="$1"; vst="$2"; crumbler_host="$3"
. "$(dirname "$0")/lv2_test_common.sh"
need xdotool
need compare
cleanup_hook() {
  [ -z "${editor_pid:-}" ] || stop "$editor_pid"
  [ -z "${xvfb_pid:-}" ] || stop "$xvfb_pid"
}
start_xvfb

settings="--set Cutoff1=0.3 --set FiltTyp1=1 --set Bits=0.42 --set RedType=1 --set Freq=0.6
  --set Interpol=0.7 --set IPolType=0.5 --set Mix=0.8"
# shellcheck disable=SC2086 # one word per argument
"$crumbler_host" snapshot "$BUNDLE" "$work/lv2.png" $settings >"$work/log.txt" 2>&1 ||
  fail "snapshot of the LV2 UI: $(cat "$work/log.txt")"
# shellcheck disable=SC2086
"$crumbler_host" snapshot "$vst" "$work/vst.png" $settings >"$work/log.txt" 2>&1 ||
  fail "snapshot of the VST 2.4 editor: $(cat "$work/log.txt")"
differing="$(compare -metric AE "$work/lv2.png" "$work/vst.png" null: 2>&1 || true)"
[ "$differing" = 0 ] || fail "the LV2 UI differs from the VST 2.4 editor in $differing pixels"
echo "snapshot: the LV2 UI's pixels equal the VST 2.4 editor's"

for plugin in "$BUNDLE" "$vst"; do
  # shellcheck disable=SC2086
  "$crumbler_host" snapshot "$plugin" "$work/scaled-$(basename "$plugin").png" $settings --scale 2 \
    >"$work/log.txt" 2>&1 || fail "snapshot of $plugin at 2x: $(cat "$work/log.txt")"
  grep -q ": 698x400" "$work/log.txt" || fail "$plugin at 2x is not 698x400: $(cat "$work/log.txt")"
done
differing="$(compare -metric AE "$work/scaled-$(basename "$BUNDLE").png" \
  "$work/scaled-$(basename "$vst").png" null: 2>&1 || true)"
[ "$differing" = 0 ] || fail "at 2x the LV2 UI differs from the VST 2.4 editor in $differing pixels"
echo "snapshot at ui:scaleFactor 2: 698x400, the VST 2.4 editor's pixels at 2x"

"$crumbler_host" editor "$BUNDLE" >"$work/editor.txt" 2>&1 &
editor_pid=$!
wait_for "$work/editor.txt" "editor open 349x200" || fail "no editor: $(cat "$work/editor.txt")"
# No window manager: the window stands at the root's origin. Cutoff1's
# handle rests at the groove's right end; drag it most of the way back.
xdotool mousemove 215 50 sleep 0.2 mousedown 1 sleep 0.2 mousemove 180 50 sleep 0.2 \
  mousemove 120 50 sleep 0.2 mouseup 1
wait_for "$work/editor.txt" "end-edit 0 Cutoff1" || fail "no end of the gesture: $(cat "$work/editor.txt")"
in_order "$work/editor.txt" "^begin-edit 0 Cutoff1" "^automate 0 Cutoff1 0\.[0-9]" "^end-edit 0 Cutoff1" ||
  fail "the gesture came otherwise: $(cat "$work/editor.txt")"
grep '^automate' "$work/editor.txt" | tail -n 1
echo "editor: a drag reached crumbler-host as begin-edit, automation and end-edit"

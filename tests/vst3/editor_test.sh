#!/bin/sh
# editor_test.sh BUNDLE VST_PLUGIN CRUMBLER_HOST
# The VST3 view in crumbler-host, which gives it a run loop: it shows the
# VST 2.4 editor's pixels at the same values, at scale 1 and at the content
# scale a scaling host gives, and a drag made with real X events reaches the
# host as one gesture with its changes.
set -eu
bundle="$1"; vst="$2"; crumbler_host="$3"
. "$(dirname "$0")/../support/script_common.sh"
need xdotool
need compare
cleanup_hook() {
  [ -z "${editor_pid:-}" ] || stop "$editor_pid"
  [ -z "${xvfb_pid:-}" ] || stop "$xvfb_pid"
}
start_xvfb

settings="--set Cutoff1=0.3 --set FiltTyp1=1 --set Bits=0.42 --set RedType=1 --set Freq=0.6
  --set Interpol=0.7 --set IPolType=0.5 --set Mix=0.8"
for scale in 1 2; do
  for plugin in "$bundle" "$vst"; do
    # shellcheck disable=SC2086 # one word per argument
    "$crumbler_host" snapshot "$plugin" "$work/$scale-$(basename "$plugin").png" $settings \
      --scale "$scale" >"$work/log.txt" 2>&1 || fail "snapshot of $plugin: $(cat "$work/log.txt")"
  done
  differing="$(compare -metric AE "$work/$scale-$(basename "$bundle").png" \
    "$work/$scale-$(basename "$vst").png" null: 2>&1 || true)"
  [ "$differing" = 0 ] || fail "at scale $scale the view differs from the VST 2.4 editor in $differing pixels"
  echo "snapshot at scale $scale: the view's pixels equal the VST 2.4 editor's"
done

"$crumbler_host" editor "$bundle" >"$work/editor.txt" 2>&1 &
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

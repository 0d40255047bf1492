#!/bin/sh
# jalv_test.sh BUNDLE VST_PLUGIN CRUMBLER_HOST SUIL_HOST_PROBE
# The LV2 UI in jalv's GTK front end, a real host that embeds X11 UIs through
# suil, running on a JACK server with a dummy driver: the UI goes into the
# host's window, shows the VST 2.4 editor's pixels, and a drag made with real
# X events reaches the host as writes of the port, between the start and end
# of a gesture.
#
# Debian's jalv hands suil no touch function of its own; the preloaded probe
# (suil_host_probe.cpp) sets one, as hosts that record automation do, and
# writes down what the host is told.
set -eu
BUNDLE="$1"; vst="$2"; crumbler_host="$3"; probe="$4"
. "$(dirname "$0")/lv2_test_common.sh"
need jalv.gtk3
need jackd
need jack_wait
need xdotool
need xwininfo
need import
need compare
# A JACK server that ends uncleanly keeps its slot in the machine's table of
# servers until one of the same name starts: jalv goes before the server,
# and the server's names are few.
cleanup_hook() {
  [ -z "${jalv_pid:-}" ] || stop "$jalv_pid"
  [ -z "${jack_pid:-}" ] || stop "$jack_pid"
  [ -z "${xvfb_pid:-}" ] || stop "$xvfb_pid"
}
start_xvfb

export JACK_NO_AUDIO_RESERVATION=1
for name in crumbler-test-0 crumbler-test-1 crumbler-test-2 crumbler-test-3; do
  export JACK_DEFAULT_SERVER="$name"
  jackd --no-realtime -d dummy -r 48000 -p 256 >"$work/jackd.txt" 2>&1 &
  jack_pid=$!
  jack_wait -w -t 10 >/dev/null 2>&1 && kill -0 "$jack_pid" 2>/dev/null && break
  stop "$jack_pid"
  jack_pid=""
done
[ -n "$jack_pid" ] || fail "no JACK server would start: $(cat "$work/jackd.txt")"

"$crumbler_host" snapshot "$vst" "$work/vst.png" >"$work/log.txt" 2>&1 ||
  fail "snapshot of the VST 2.4 editor: $(cat "$work/log.txt")"

# No accessibility bus to wait for on a machine without a session.
CRUMBLER_SUIL_PROBE_LOG="$work/probe.txt" LD_PRELOAD="$probe" NO_AT_BRIDGE=1 \
  jalv.gtk3 "$plugin_uri" >"$work/jalv.txt" 2>&1 &
jalv_pid=$!

# The UI's window: the innermost 349 x 200 window inside jalv's window, and
# where it stands on the screen.
geometry=""
for _ in $(seq 100); do
  top="$(xdotool search --name '^Crumbler2$' 2>/dev/null | head -n 1 || true)"
  [ -z "$top" ] || geometry="$(xwininfo -tree -id "$top" 2>/dev/null |
    sed -n 's/.*(has no name): ()  349x200+0+0  +\([0-9]*\)+\([0-9]*\)$/\1 \2/p' | tail -n 1)"
  [ -n "$geometry" ] && break
  sleep 0.1
done
[ -n "$geometry" ] || fail "jalv's window holds no UI: $(cat "$work/jalv.txt")"
x="${geometry% *}"; y="${geometry#* }"

differing=""
for _ in $(seq 50); do
  import -window root -crop "349x200+$x+$y" +repage "$work/jalv.png"
  differing="$(compare -metric AE "$work/jalv.png" "$work/vst.png" null: 2>&1 || true)"
  [ "$differing" = 0 ] && break
  sleep 0.1
done
[ "$differing" = 0 ] || fail "the UI in jalv differs from the VST 2.4 editor in $differing pixels"
echo "jalv: the UI is embedded at +$x+$y and its pixels equal the VST 2.4 editor's"

# Cutoff1's handle rests at the groove's right end; drag it most of the way back.
xdotool mousemove $((x + 215)) $((y + 50)) sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove $((x + 180)) $((y + 50)) sleep 0.2 mousemove $((x + 120)) $((y + 50)) sleep 0.2 mouseup 1
wait_for "$work/probe.txt" "touch 0 end" || fail "no end of the gesture: $(cat "$work/probe.txt" 2>&1)"
in_order "$work/probe.txt" "^touch 0 begin" "^write 0 0\.[0-9]" "^touch 0 end" ||
  fail "the host was told otherwise: $(cat "$work/probe.txt")"
grep '^write 0' "$work/probe.txt" | tail -n 1
echo "jalv: a drag reached the host as writes of port 0 (Cutoff1) within one gesture"

#!/bin/sh
# ardour_scan_test.sh PLUGIN.so
# Ardour's scanner opens the plug-in in a process of its own, asks its
# identity and capabilities and closes it; its index must say what we are.
set -eu
plugin="$1"
scanner=/usr/lib/ardour7/ardour-vst-scanner
[ -x "$scanner" ] || { echo "Ardour 7 is not installed"; exit 77; }

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/vst"
cp "$plugin" "$home/vst/Crumbler2.so"

# A scan with no display and no configuration: the two load errors go to
# standard error and the scan goes on.
output="$(cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  LD_LIBRARY_PATH=/usr/lib/ardour7 DISPLAY= timeout 60 "$scanner" -v -f "$home/vst/Crumbler2.so" 2>&1)"
echo "$output"
for expected in 'id="1364018002"' 'name="Crumbler2"' 'creator="Quillmoor"' 'category="Effect"' \
    'n_inputs="2"' 'n_outputs="2"' 'is_instrument="0"' 'can_process_replace="1"' 'has_editor="1"'; do
  case "$output" in
    *"$expected"*) ;;
    *) echo "FAIL: the scanner's index lacks $expected" >&2; exit 1 ;;
  esac
done

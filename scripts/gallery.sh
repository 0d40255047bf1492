#!/bin/sh
# Redraws the program gallery: docs/programs.md and its pictures in
# docs/gallery/. Every factory program renders the demo signal into a small
# plot; three get the full plot and four an editor snapshot. The programs come
# from the factory bank as the plug-in loads it, installed into a home of this
# script's own; the sentences from docs/program-notes.txt. Builds first; the
# snapshots need xvfb-run (Debian's xvfb).
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh build >/dev/null

host="$PWD/build/crumbler-host"
table=resources/factory-bank.txt
notes=docs/program-notes.txt
gallery=docs/gallery
page=docs/programs.md
full_plots="Grainy Beat Sampler|Ringing Bells|Aliasing Choir"
snapshots="Clean Slate|Game Console 4-Bit|Tinny Transistor|Digital Wasteland"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export CRUMBLER_ERROR_BOX=stderr
unset VST_PATH
scripts/install.sh >/dev/null
plugin="$HOME/.vst/Crumbler2.so"

# The program names in bank order, from the rows below the table's header.
awk -F'|' '/^name[ \t]*\|/ { rows = 1; next }
           rows && NF > 1 && $0 !~ /^#/ { gsub(/^[ \t]+|[ \t]+$/, "", $1); print $1 }' \
  "$table" >"$work/names"
note() { awk -F' \\| ' -v name="$1" '$0 !~ /^#/ && $1 == name { print $2 }' "$notes"; }
slug() { echo "$1" | tr 'A-Z' 'a-z' | sed 's/[^a-z0-9]\{1,\}/-/g; s/-$//'; }
listed() { echo "|$2|" | grep -qF "|$1|"; }

while read -r name; do
  [ -n "$(note "$name")" ] || { echo "no sentence for '$name' in $notes" >&2; exit 1; }
done <"$work/names"
awk -F' \\| ' '$0 !~ /^#/ && NF > 1 { print $1 }' "$notes" | while read -r name; do
  grep -qxF "$name" "$work/names" || { echo "$notes describes '$name', which the bank lacks" >&2; exit 1; }
done

# Each of these writes its picture of program NUMBER NAME and the page's lines for it.
picture() { echo "$1-$(printf %02d "$2")-$(slug "$3").png" | sed 's/^-//'; }
render() {
  "$host" render "$plugin" "$work/demo.wav" "$work/out.wav" --program "$1" "$2" "$3" \
    </dev/null >/dev/null
}
snapshot() {
  listed "$2" "$snapshots" || return 0
  file="$(picture editor "$1" "$2")"
  xvfb-run -a "$host" snapshot "$plugin" "$gallery/$file" --program "$1" </dev/null >/dev/null
  echo "![The editor on program $1, $2](gallery/$file)"
}
full_plot() {
  listed "$2" "$full_plots" || return 0
  file="$(picture plot "$1" "$2")"
  render "$1" --plot "$gallery/$file"
  echo "[![$1 $2: the full plot](gallery/$file)](gallery/$file)"
  echo
}
small_plot() {
  file="$(picture "" "$1" "$2")"
  render "$1" --small-plot "$gallery/$file"
  printf '\n### %s %s\n\n%s\n\n![%s on the demo signal](gallery/%s)\n' "$1" "$2" "$(note "$2")" \
    "$2" "$file"
}
# each_program FUNCTION: FUNCTION NUMBER NAME for every program, in bank order.
each_program() {
  number=0
  while read -r name; do
    "$1" "$number" "$name"
    number=$((number + 1))
  done <"$work/names"
}

"$host" demo-signal "$work/demo.wav" >/dev/null
mkdir -p "$gallery"
rm -f "$gallery"/*.png

{
  cat <<'EOF'
# The factory programs

Crumbler 2 comes with 32 programs, from the neutral "Clean Slate" through samplers, crushers,
radios, resonant filters and smoothed steps to the wrecked "Digital Wasteland". Every one passes
the voicing check of the test suite (`tests/bank/factory_voicing_test.cpp`) on speech-like and
music-like signals it makes itself and on excerpts of real recordings (a bass-heavy band mix,
an acoustic guitar, a dense electronic loop, two drum breaks, a man's and a woman's voice): it
falls silent within half a second of the end of a signal (below -80 dBFS), keeps a quiet input
quiet (noise at -60 dBFS comes out below -40 dBFS), adds no DC (at most 0.003 beyond the
input's own offset), keeps its loudness (ITU-R BS.1770, gated) within 2.5 dB of the input's on
every one, and sounds unlike every other program (at least 1 dB apart in the mean difference
of their third-octave spectra). `build/bank-voicing TABLE.txt` runs the same check on a table
of your own.

Each picture is the demo signal of `crumbler-host demo-signal` (a sine sweep, kick and snare,
a decaying chord) rendered through the program: on the left 5 ms of the left channel where the
held steps and quantiser levels show, input in blue and output in orange; on the right the
average spectra, where filters, aliasing and the quantiser's noise show. Above them, the
program's settings as the plug-in displays them.

Everything on this page is redrawn by `scripts/gallery.sh`, from the factory bank and the
sentences in `docs/program-notes.txt`.

EOF
  echo "## The editor"
  echo
  each_program snapshot
  echo
  echo "## Three programs in full"
  echo
  echo "Both channels over the whole file and in 5 ms, the spectra, and the spectrogram of the"
  echo "output, where clicks stand as vertical lines and aliased tones fall while the sweep rises."
  echo
  each_program full_plot
  echo "## Every program"
  each_program small_plot
} >"$work/page.md"
mv "$work/page.md" "$page"
echo "Wrote $page and $(ls "$gallery" | wc -l) pictures in $gallery"

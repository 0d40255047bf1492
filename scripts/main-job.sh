#!/bin/sh
# Sets up, builds, installs the plug-in for the current user, shows it
# through the command-line host, and renders a demo signal through a few
# settings into out/, each with a plot of what changed.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh build -DCRUMBLER_TESTS=OFF
scripts/install.sh
vst_folder="${VST_PATH:-$HOME/.vst}"
plugin="${vst_folder%%:*}/Crumbler2.so"
build/crumbler-host info "$plugin"

mkdir -p out
build/crumbler-host demo-signal out/demo.wav

# render NAME PROGRAM [OPTIONS...]: out/NAME.wav and out/NAME.png from the
# demo signal, through the factory program of that name with the options on top.
render() {
  name="$1"
  program="$2"
  shift 2
  build/crumbler-host render "$plugin" out/demo.wav "out/$name.wav" --program "$program" \
    --plot "out/$name.png" "$@"
}

# One stage at a time, from the program that leaves the sound alone.
clean="Clean Slate"
render clean "$clean"                                  # both filters open, nothing reduced
render bits "$clean" --set Bits=0.2                    # coarse quantiser steps
render rate "$clean" --set Freq=0.6 --set Interpol=0.5 # held steps, half smoothed; aliasing images
render rate-sine "$clean" --set Freq=0.8 --set Interpol=1 --set IPolType=1
render rounded-down "$clean" --set Bits=0.1 --set RedType=1  # rounding down, not toward zero
for cutoff in 0.2 0.5 0.8; do                          # a resonant low-pass swept across the band
  render "resonant-lowpass-$cutoff" "$clean" --set Cutoff1="$cutoff" --set Rezo1=0.8
done
render resonant-highpass "$clean" --set Cutoff2=0.3 --set Rezo2=0.6 --set FiltTyp2=1
render crushed "$clean" --set Cutoff1=0.3 --set FiltTyp1=1 --set Rezo1=0.5 --set Bits=0.3 \
  --set RedType=1 --set Freq=0.5 --set Interpol=0.7 --set IPolType=0.5 \
  --set Cutoff2=0.7 --set Rezo2=0.5 --set Mix=0.8

# A few factory programs as they come.
render program-vintage-11k-sampler "Vintage 11k Sampler"
render program-aliasing-choir "Aliasing Choir"
render program-half-cocked-wah "Half-Cocked Wah"

echo "The renders and their plots are in out/: open out/*.png, listen to out/*.wav."

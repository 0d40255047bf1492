#!/bin/sh
# Installs what Crumbler 2 needs on Debian, if missing.
#   setup-debian.sh           building the plug-in (both formats) and the host, rendering
#   setup-debian.sh --tests   that and what the test suite needs as well
set -eu
cd "$(dirname "$0")"

build_packages="
  build-essential cmake pkg-config
  libsndfile1-dev libfftw3-dev libcairo2-dev libx11-dev fonts-liberation
  lv2-dev liblilv-dev
"
# clang-format for the format check; GoogleTest; a private X server, input events and window tools for the editor
# tests; clang with its sanitizer run time and symbolizer for the fuzz run; a
# third-party plug-in and Ardour's scanner for the real-host tests; the LV2
# tools, a JACK server and jalv for the LV2 edition's (suil's headers for the
# probe that listens to jalv); recordings under free licences that the voicing
# check of the factory programs takes excerpts from: a game's music and voices
# (wordwarvi-sound, CC-BY-SA-3.0), sampled instruments, loops and drum breaks
# (sonic-pi-samples, CC0-1.0) and a telephone system's spoken prompts
# (asterisk-core-sounds-en-wav, CC-BY-SA-3.0).
test_packages="
  clang-format-14
  googletest libgtest-dev libgmock-dev libxtst-dev
  xvfb xauth xdotool x11-utils imagemagick
  clang libclang-rt-14-dev llvm-14 locales
  dpf-plugins-vst ardour
  lilv-utils sordi jalv jackd2 libsuil-dev
  wordwarvi-sound sonic-pi-samples asterisk-core-sounds-en-wav
"

case "${1:-}" in
  "") ./install-packages.sh $build_packages ;;
  --tests) ./install-packages.sh $build_packages $test_packages ;;
  *) echo "usage: setup-debian.sh [--tests]" >&2; exit 2 ;;
esac

# A locale whose decimal mark is a comma, so the tests can show that no text follows it.
if [ "${1:-}" = "--tests" ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ "$(id -u)" -eq 0 ]; then
    sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen && locale-gen >/dev/null || true
  fi
fi

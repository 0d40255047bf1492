#!/bin/sh
# Installs what Crumbler 2 needs on Debian, if missing.
#   setup-debian.sh             building the plug-in (both formats) and the host, rendering
#   setup-debian.sh --windows   that and cross-building the Windows DLLs, checking them under Wine
#   setup-debian.sh --tests     all of that and what the test suite needs as well
# All at once, so that a user without root or sudo learns everything that is
# missing before anything is built.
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
# (asterisk-core-sounds-en-wav, CC-BY-SA-3.0); Debian's packaging tools,
# lintian, NSIS, debootstrap and zip for the packages.
test_packages="
  clang-format-14
  googletest libgtest-dev libgmock-dev libxtst-dev
  xvfb xauth xdotool x11-utils imagemagick
  clang libclang-rt-14-dev llvm-14 locales
  dpf-plugins-vst ardour
  lilv-utils sordi jalv jackd2 libsuil-dev
  wordwarvi-sound sonic-pi-samples asterisk-core-sounds-en-wav
  debhelper lintian nsis debootstrap zip
"
# The mingw-w64 compilers (the thread model without a POSIX threads library
# to ship), GoogleTest's sources to build the test suites with them, 64-bit
# Wine and, with the i386 architecture, 32-bit Wine; an X server for the
# editor's windows under Wine.
windows_packages="
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64 googletest
  wine wine64 wine32:i386 fonts-liberation xvfb xauth imagemagick
"
# A locale whose decimal mark is a comma, so the tests can show that no text follows it.
test_locale=de_DE.UTF-8

case "${1:-}" in
  "") ./install-packages.sh $build_packages ;;
  --windows) ./install-packages.sh $build_packages $windows_packages ;;
  --tests) ./install-packages.sh --locale $test_locale $build_packages $test_packages $windows_packages ;;
  *) echo "usage: setup-debian.sh [--windows | --tests]" >&2; exit 2 ;;
esac

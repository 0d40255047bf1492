#!/bin/sh
# Installs what building and testing Crumbler 2 needs on Debian, if missing.
set -eu

packages="
  build-essential cmake pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsndfile1-dev libfftw3-dev libcairo2-dev libx11-dev libxext-dev libxtst-dev
  xvfb xauth xdotool x11-utils imagemagick fonts-liberation
  clang libclang-rt-14-dev locales
  dpf-plugins-vst ardour
"

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi

# A locale whose decimal mark is a comma, so the tests can show that no text follows it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ "$(id -u)" -eq 0 ]; then
    sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen && locale-gen >/dev/null || true
  fi
fi

#!/bin/sh
# Installs what cross-building the Windows DLLs and testing them under Wine
# needs on Debian, if missing: the mingw-w64 compilers (the thread model
# without a POSIX threads library to ship), GoogleTest's sources to build the
# test suites with them, 64-bit Wine and, with the i386 architecture added,
# 32-bit Wine.
set -eu

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

packages="
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64 googletest
  wine wine64 wine32:i386 fonts-liberation xvfb xauth imagemagick
"

updated=""
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
  updated="no"
fi

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -n "$missing" ] || [ -n "$updated" ]; then
  echo "Installing:$missing"
  $sudo apt-get update
  if [ -n "$missing" ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
  fi
fi

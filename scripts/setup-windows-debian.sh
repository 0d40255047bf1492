#!/bin/sh
# Installs what cross-building the Windows DLLs and testing them under Wine
# needs on Debian, if missing: the mingw-w64 compilers (the thread model
# without a POSIX threads library to ship), GoogleTest's sources to build the
# test suites with them, 64-bit Wine and, with the i386 architecture added,
# 32-bit Wine.
set -eu
cd "$(dirname "$0")"

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo dpkg --add-architecture i386
fi
./install-packages.sh \
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64 googletest \
  wine wine64 wine32:i386 fonts-liberation xvfb xauth imagemagick

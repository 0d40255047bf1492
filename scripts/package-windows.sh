#!/bin/sh
# Builds the Windows installer Crumbler2-<version>-setup.exe with Debian's
# NSIS (makensis, scripts/windows/crumbler2.nsi) from the folder that
# scripts/build-windows.sh fills (build-windows/package), into
# build-windows/installer/. The editions the folder holds are the ones it
# installs: the VST 2.4 DLLs always, the VST3 bundle and the CLAP files when
# the build made them.
# The files go in with the time SOURCE_DATE_EPOCH says, or else the last
# commit's, so that the same build gives the same installer.
set -eu
cd "$(dirname "$0")/.."
scripts/install-packages.sh nsis
package=build-windows/package
[ -f "$package/x64/Crumbler2.dll" ] || scripts/build-windows.sh

version="$(scripts/version.sh)"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || date +%s)"
fi
export SOURCE_DATE_EPOCH
find "$package" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

out=build-windows/installer
mkdir -p "$out"
setup="$out/Crumbler2-$version-setup.exe"
set -- -V2 -DVERSION="$version" -DPACKAGE="$(pwd)/$package" -DOUTFILE="$(pwd)/$setup"
[ -d "$package/Crumbler2.vst3" ] && set -- "$@" -DVST3_BUNDLE="$(pwd)/$package/Crumbler2.vst3"
[ -f "$package/x64/Crumbler2.clap" ] && set -- "$@" -DCLAP64="$(pwd)/$package/x64/Crumbler2.clap"
[ -f "$package/x86/Crumbler2.clap" ] && set -- "$@" -DCLAP32="$(pwd)/$package/x86/Crumbler2.clap"
makensis "$@" scripts/windows/crumbler2.nsi
echo "Windows installer: $setup"

#!/bin/sh
# Cross-builds the Windows DLLs and their test suites on Debian and puts the
# DLLs, the factory bank and the installer into one folder for Windows users:
#   build-windows/package/x86/Crumbler2.dll   32-bit
#   build-windows/package/x64/Crumbler2.dll   64-bit
#   build-windows/package/x64/Crumbler2.clap  the CLAP edition, 64-bit only
#   build-windows/package/Crumbler2.vst3      the VST3 edition, 64-bit only
#   build-windows/package/Crumbler2.fxb
#   build-windows/package/install.cmd
# The bank, the factory programs' source and the VST3 bundle's
# moduleinfo.json come from the Linux build (build/), which is made first if
# missing.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --windows

programs=build/generated/core/factory_programs_table.cpp
module_info=build/Crumbler2.vst3/Contents/Resources/moduleinfo.json
if [ ! -f build/Crumbler2.fxb ] || [ ! -f "$programs" ] || [ ! -f "$module_info" ] ||
   [ ! -x build/crumbler-render-raw ]; then
  scripts/build.sh build
fi

jobs="${CRUMBLER_JOBS:-2}"
for arch in i686 x86_64; do
  dir="build-windows/$arch"
  # The toolchain is read once, when the build folder is made.
  toolchain=""
  if [ ! -f "$dir/CMakeCache.txt" ]; then toolchain="--toolchain cmake/toolchains/mingw-$arch.cmake"; fi
  # The tests check the bank the package ships, the one the Linux build wrote.
  cmake -S . -B "$dir" $toolchain -DCMAKE_BUILD_TYPE=Release -DCRUMBLER_WERROR=ON \
    "-DCRUMBLER_FACTORY_BANK=$(pwd)/build/Crumbler2.fxb" \
    "-DCRUMBLER_FACTORY_PROGRAMS=$(pwd)/$programs" \
    "-DCRUMBLER_VST3_MODULE_INFO=$(pwd)/$module_info" >/dev/null
  cmake --build "$dir" -j"$jobs"
done

package=build-windows/package
rm -rf "$package"
mkdir -p "$package/x86" "$package/x64"
cp build-windows/i686/Crumbler2.dll "$package/x86/"
cp build-windows/x86_64/Crumbler2.dll build-windows/x86_64/Crumbler2.clap "$package/x64/"
cp -r build-windows/x86_64/Crumbler2.vst3 "$package/"
cp build/Crumbler2.fxb scripts/windows/install.cmd "$package/"
echo "Windows package in $package"

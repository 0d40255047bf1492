#!/bin/sh
# Makes everything a release ships, into dist/:
#   crumbler2-<version>.tar.gz            the source, as the last commit has it
#   crumbler2_<version>_<arch>.deb        the Debian package (scripts/package-deb.sh)
#   Crumbler2-<version>-setup.exe         the Windows installer (scripts/package-windows.sh)
#   Crumbler2-<version>-windows.zip       the Windows folder for installing by hand
#                                         (both DLLs, the bank, install.cmd)
#   SHA256SUMS                            the checksums of the four
# Every package is built from the source tarball, unpacked in build-release/,
# so that what ships is what the tarball builds. The work tree must be clean:
# a release is a commit. Times inside the packages are the commit's
# (SOURCE_DATE_EPOCH), so that a second run of the same commit gives the same
# bytes (the README says where the tools allow it).
# CRUMBLER_JOBS (default 4) says how many compilers run at once.
set -eu
cd "$(dirname "$0")/.."
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: the work tree has changes that are not committed; commit them first" >&2
  exit 1
fi
scripts/setup-debian.sh
scripts/install-packages.sh zip

version="$(scripts/version.sh)"
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH
export CRUMBLER_JOBS="${CRUMBLER_JOBS:-4}"
export TZ=UTC LC_ALL=C.UTF-8
name="crumbler2-$version"
stage="$(pwd)/build-release"
dist="$(pwd)/dist"
rm -rf "$stage" "$dist"
mkdir -p "$stage" "$dist"

git archive --format=tar --prefix="$name/" HEAD | gzip -n -9 >"$dist/$name.tar.gz"
tar -xzf "$dist/$name.tar.gz" -C "$stage"
source="$stage/$name"

echo "--- The Debian package"
(cd "$source" && scripts/package-deb.sh)
cp "$source"/build-deb/crumbler2_"$version"_*.deb "$dist/"

echo "--- The Windows DLLs and installer"
# The native build writes the bank and the factory programs the cross builds take.
(cd "$source" && cmake --preset release >/dev/null &&
  cmake --build --preset release -j"$CRUMBLER_JOBS" >/dev/null)
(cd "$source" && scripts/build-windows.sh >/dev/null && scripts/package-windows.sh)
cp "$source/build-windows/installer/Crumbler2-$version-setup.exe" "$dist/"

# The zip: entries in name order, the commit's time, no owners or extra times.
windows="$stage/Crumbler2-$version-windows"
cp -r "$source/build-windows/package" "$windows"
find "$windows" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find "Crumbler2-$version-windows" | sort |
  zip -X -q -9 "$dist/Crumbler2-$version-windows.zip" -@)

(cd "$dist" && sha256sum -- *.tar.gz *.deb *.exe *.zip >SHA256SUMS)
echo "--- dist/"
(cd "$dist" && cat SHA256SUMS)

#!/bin/sh
# Builds the Debian package crumbler2_<version>_<arch>.deb with Debian's own
# tools (debian/, debhelper, dpkg-buildpackage -b; no network) into
# build-deb/, and runs lintian on it (build-deb/lintian.txt):
#   - the checkout's files (those git tracks or would track) are copied to
#     build-deb/crumbler2-<version>/, so that the build writes nothing into
#     the checkout and always starts clean;
#   - debian/changelog is written there from the project's one version
#     number (scripts/version.sh), dated by SOURCE_DATE_EPOCH, or else by
#     the last commit, so that two builds of one commit give the same bytes.
# CRUMBLER_JOBS (default 4) says how many compilers run at once.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/install-packages.sh debhelper dpkg-dev lintian

version="$(scripts/version.sh)"
out=build-deb
source="$out/crumbler2-$version"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || date +%s)"
fi
export SOURCE_DATE_EPOCH

rm -rf "$out"
mkdir -p "$source"
files="$out/files.txt"
if [ "$(git rev-parse --show-toplevel 2>/dev/null || true)" = "$(pwd -P)" ]; then
  git ls-files --cached --others --exclude-standard |
    while IFS= read -r file; do [ -e "$file" ] && printf '%s\n' "$file"; done >"$files"
else
  # An unpacked source tarball (scripts/release.sh builds from one): everything
  # but what builds make.
  find . -path './build*' -prune -o -path ./dist -prune -o -path ./out -prune -o \
    \( -type f -o -type l \) -print | sed 's|^\./||' >"$files"
fi
# Every file at that time too, as in the release's tarball: the files that go
# into the package as they are (copyright, overrides) keep their time there.
grep -v '^debian/changelog$' "$files" | tar --mtime="@$SOURCE_DATE_EPOCH" -cf - -T - |
  tar -xf - -C "$source"

date="$(LC_ALL=C TZ=UTC date -R -d "@$SOURCE_DATE_EPOCH")"
cat >"$source/debian/changelog" <<CHANGELOG
crumbler2 ($version) unstable; urgency=medium

  * Crumbler 2 version $version.

 -- Quillmoor <packages@quillmoor.com>  $date
CHANGELOG

echo "Building crumbler2 $version (log: $out/build.log)"
if ! (cd "$source" && DEB_BUILD_OPTIONS="parallel=${CRUMBLER_JOBS:-4}" \
        dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "package-deb.sh: dpkg-buildpackage failed (log: $out/build.log)" >&2
  exit 1
fi
deb="$(ls "$out"/crumbler2_"$version"_*.deb)"

# Errors and warnings fail; each override in debian/ says why it is one.
if lintian --fail-on error,warning --display-info "$deb" >"$out/lintian.txt" 2>&1; then
  lintian_ok=yes
else
  lintian_ok=""
fi
grep -v "running with root privileges" "$out/lintian.txt" | sed 's/^/lintian: /' || true
[ -n "$lintian_ok" ] || { echo "package-deb.sh: lintian found errors or warnings" >&2; exit 1; }
echo "Debian package: $deb"

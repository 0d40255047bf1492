#!/bin/sh
# fresh_root.sh DEB [FOLDER]
# The Debian package on a fresh Debian 12 system: a minimal root made with
# debootstrap in FOLDER (default build-fresh-root), entered with chroot.
#   1. apt-get installs the package and what it depends on, nothing for
#      building; a new user, with no set-up of their own, runs
#      crumbler-host info on the VST 2.4 edition and sees the 32 factory
#      programs and no load error, and on the VST3 and CLAP editions the same; apt-get purge and autoremove then leave
#      the files and the list of packages as they were before.
#   2. With Ardour and lilv's tools installed first: lv2ls lists the LV2
#      edition, and Ardour's scanners read the VST 2.4 and VST3 editions
#      where Ardour looks by default.
# Needs root and Debian's package archive. What each step printed is kept in
# FOLDER/evidence/.
set -eu
deb="$(realpath "$1")"
cd "$(dirname "$0")/../.."
folder="$(realpath -m "${2:-build-fresh-root}")"
[ "$(id -u)" -eq 0 ] || { echo "fresh_root.sh: needs root for debootstrap and chroot"; exit 77; }
scripts/install-packages.sh debootstrap

root="$folder/root"
evidence="$folder/evidence"
mounted=""
cleanup() {
  [ -z "$mounted" ] || umount "$root/proc" 2>/dev/null || true
}
trap cleanup EXIT
if [ -d "$root/proc" ] && mountpoint -q "$root/proc"; then umount "$root/proc"; fi
rm -rf --one-file-system "$folder"
mkdir -p "$folder" "$evidence"

. tests/packages/check_lines.sh

echo "Making a minimal Debian 12 root in $root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$evidence/debootstrap.txt" 2>&1 ||
  { tail -n 20 "$evidence/debootstrap.txt"; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mounted=yes

in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
# A user's session: their own home and nothing else, no display.
as_listener() {
  chroot --userspec=listener:listener "$root" env -i HOME=/home/listener USER=listener \
    PATH=/usr/bin:/bin LC_ALL=C.UTF-8 sh -c "cd && $1"
}
packages() { in_root dpkg-query -W -f '${Package}\n' | sort; }
# Every file and folder but those of the package manager's own books,
# caches and logs, and the temporary folder.
files() {
  in_root find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/lib/apt \
    -o -path /var/lib/dpkg -o -path /var/log \) -prune -o -print | sort
}
# What of the package's own paths is left: files at all, and folders no
# other package owns.
left_over() {
  while IFS= read -r path; do
    [ "$path" != "/." ] || continue
    [ -e "$root$path" ] || [ -L "$root$path" ] || continue
    if [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
    echo "$path"
  done <"$1"
}

in_root apt-get update >"$evidence/apt-update.txt" 2>&1
cp "$deb" "$root/tmp/"
package_file="/tmp/$(basename "$deb")"
in_root useradd --create-home listener

# --- 1. The package alone -------------------------------------------------------
packages >"$evidence/packages-before.txt"
files >"$folder/files-before.txt"
install_package() { in_root apt-get install -y "$package_file" >"$evidence/$1" 2>&1 || { tail "$evidence/$1"; return 1; }; }
check "Install.AptInstallsThePackage" install_package install.txt
packages | comm -13 "$evidence/packages-before.txt" - >"$evidence/packages-pulled.txt"
echo "apt-get pulled $(wc -l <"$evidence/packages-pulled.txt") packages: $(tr '\n' ' ' <"$evidence/packages-pulled.txt")"
none "Install.PullsNothingForBuilding" \
  "$(grep -E -- '-dev$|^(gcc|g\+\+|cpp|make|cmake|binutils|build-essential|pkgconf|pkg-config)(-|$)' \
     "$evidence/packages-pulled.txt" || true)"
in_root dpkg -L crumbler2 >"$evidence/dpkg-L.txt"

factory_programs() { # PLUGIN NAME: the user's crumbler-host info shows 32 programs, no error
  as_listener "crumbler-host info $1" >"$evidence/listener-$2.txt" 2>"$evidence/listener-$2-errors.txt" ||
    true
  [ ! -s "$evidence/listener-$2-errors.txt" ] || { cat "$evidence/listener-$2-errors.txt"; return 1; }
  count="$(sed -n 's/^programs *\([0-9]*\).*/\1/p' "$evidence/listener-$2.txt")"
  [ "$count" = 32 ] && grep -q '^    0  Clean Slate$' "$evidence/listener-$2.txt" &&
    grep -q '^   31  Digital Wasteland$' "$evidence/listener-$2.txt" ||
    { cat "$evidence/listener-$2.txt"; return 1; }
}
check "NewUser.SeesTheVstFactoryProgramsAndNoLoadError" factory_programs /usr/lib/vst/Crumbler2.so vst
check "NewUser.SeesTheClapFactoryPrograms" factory_programs /usr/lib/clap/Crumbler2.clap clap
check "NewUser.SeesTheVst3FactoryPrograms" factory_programs /usr/lib/vst3/Crumbler2.vst3 vst3
(cd "$root/etc/skel" && find . | sort) >"$folder/skel.txt"
none "NewUser.HomeHoldsOnlyWhatItWasMadeWith" \
  "$(cd "$root/home/listener" && find . | sort | diff "$folder/skel.txt" - || true)"

in_root apt-get purge -y crumbler2 >"$evidence/purge.txt" 2>&1
left_over "$evidence/dpkg-L.txt" >"$evidence/left-after-purge.txt"
none "Purge.LeavesNoneOfThePackagesFiles" "$(cat "$evidence/left-after-purge.txt")"
in_root apt-get autoremove --purge -y >"$evidence/autoremove.txt" 2>&1
none "Purge.AutoremoveRestoresThePackageList" "$(packages | diff "$evidence/packages-before.txt" - || true)"
files | diff "$folder/files-before.txt" - >"$evidence/files-changed.txt" || true
none "Purge.LeavesTheFilesAsTheyWere" "$(cat "$evidence/files-changed.txt")"

# --- 2. Hosts -----------------------------------------------------------------------
in_root apt-get install -y --no-install-recommends lilv-utils ardour >"$evidence/install-hosts.txt" 2>&1
check "Install.AptInstallsThePackageBesideTheHosts" install_package install-again.txt
as_listener "lv2ls" >"$evidence/lv2ls.txt" 2>&1 || true
check "Lv2.Lv2lsListsTheUri" grep -qx 'https://quillmoor.com/plugins/crumbler2' "$evidence/lv2ls.txt"

# Ardour's own default search folders, and its scanners on what is there.
cat >"$root/tmp/plugin_paths.lua" <<'LUA'
print("VST 2.4 (Linux) folders: " .. ARDOUR.config():get_plugin_path_lxvst())
LUA
as_listener "ardour7-lua /tmp/plugin_paths.lua" >"$evidence/ardour-paths.txt" 2>&1 || true
check "Ardour.SearchesTheVstFolderByDefault" grep -q '[:]/usr/lib/vst\(:\|$\)' "$evidence/ardour-paths.txt"
scan() { # SCANNER FILE LOG VENDOR_ATTRIBUTE: the scanner's index of FILE names us
  as_listener "LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 /usr/lib/ardour7/$1 -v -f '$2'" >"$3" 2>&1
  for expected in 'name="Crumbler2"' "$4=\"Quillmoor\""; do
    grep -qF "$expected" "$3" || { cat "$3"; return 1; }
  done
  ! grep -q 'Load Error' "$3" || { cat "$3"; return 1; }
}
check "Ardour.VstScannerReadsTheVst24Edition" scan ardour-vst-scanner /usr/lib/vst/Crumbler2.so \
  "$evidence/ardour-vst-scan.txt" creator
check "Ardour.Vst3ScannerReadsTheVst3Edition" scan ardour-vst3-scanner /usr/lib/vst3/Crumbler2.vst3 \
  "$evidence/ardour-vst3-scan.txt" vendor
in_root dpkg -L crumbler2 >"$evidence/dpkg-L-again.txt"
in_root apt-get purge -y crumbler2 >"$evidence/purge-again.txt" 2>&1
left_over "$evidence/dpkg-L-again.txt" >"$evidence/left-after-purge-again.txt"
none "Purge.BesideTheHostsLeavesNoneOfThePackagesFiles" "$(cat "$evidence/left-after-purge-again.txt")"

finish "Fresh Debian 12 root"

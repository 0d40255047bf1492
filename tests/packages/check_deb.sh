#!/bin/sh
# check_deb.sh DEB [REFERENCE_PLUGIN]
# What the Debian package holds and how it installs: the files and only
# those, their modes and owner, stripped, the dependencies dpkg-shlibdeps
# computed, the conffile, the registry value for every user; then the
# package's own programs, unpacked into a folder of this run's own:
#   - the VST 2.4 edition finds the package's bank through the machine-wide
#     registry hive with no set-up of the user's, and still shows its load
#     errors when the machine's entry is missing or names a folder without
#     the bank;
#   - the LV2 edition is found by its URI and offers the factory programs,
#     and so do the VST3 and CLAP editions;
#   - all four render a signal to the same samples, and so does
#     REFERENCE_PLUGIN (the build the test suite checked) when given.
# The paths are checked as the package will have them in /; the programs
# run from the unpacked copy, with their paths made to point there.
set -eu
deb="$(realpath "$1")"
reference="${2:+$(realpath "$2")}"
cd "$(dirname "$0")/../.."

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
. tests/packages/check_lines.sh

version="$(scripts/version.sh)"
key_below_hive=SOFTWARE/quillmoor/Crumbler2
registry_file="etc/xdg/registry/HKEY_LOCAL_MACHINE/$key_below_hive/path"

# --- The archive ---------------------------------------------------------------
dpkg-deb -c "$deb" >"$work/listing.txt"
# Type, mode, owner and path of every entry, without the leading "./".
awk '{ path = $6; sub(/^\.\//, "", path); sub(/\/$/, "", path); if (path != "") print substr($1, 1, 1), $1, $2, path }' \
  "$work/listing.txt" >"$work/entries.txt"
awk '$1 != "d" { print $4 }' "$work/entries.txt" | sort >"$work/files.txt"
sort >"$work/expected.txt" <<FILES
$registry_file
usr/bin/crumbler-host
usr/lib/clap/Crumbler2.clap
usr/lib/lv2/Crumbler2.lv2/crumbler2.ttl
usr/lib/lv2/Crumbler2.lv2/crumbler2_dsp.so
usr/lib/lv2/Crumbler2.lv2/crumbler2_ui.so
usr/lib/lv2/Crumbler2.lv2/manifest.ttl
usr/lib/lv2/Crumbler2.lv2/presets.ttl
usr/lib/vst/Crumbler2.so
usr/lib/vst3/Crumbler2.vst3/Contents/Resources/moduleinfo.json
usr/lib/vst3/Crumbler2.vst3/Contents/x86_64-linux/Crumbler2.so
usr/share/crumbler2/Crumbler2.fxb
usr/share/doc/crumbler2/changelog.gz
usr/share/doc/crumbler2/copyright
usr/share/lintian/overrides/crumbler2
usr/share/man/man1/crumbler-host.1.gz
FILES
check "Archive.HoldsEveryFileAndNoOther" diff "$work/expected.txt" "$work/files.txt"

# Folders 0755, the program 0755, every other file, the libraries among them, 0644; all root's.
awk '{
  want = "-rw-r--r--"
  if ($1 == "d") want = "drwxr-xr-x"
  else if ($4 == "usr/bin/crumbler-host") want = "-rwxr-xr-x"
  if ($2 != want || $3 != "root/root") print $4 ": " $2 " " $3 ", not " want " root/root"
}' "$work/entries.txt" >"$work/modes.txt"
none "Archive.ModesAndOwner" "$(cat "$work/modes.txt")"

root="$work/root"
dpkg-deb -x "$deb" "$root"
unstripped=""
for elf in usr/bin/crumbler-host usr/lib/vst/Crumbler2.so usr/lib/lv2/Crumbler2.lv2/crumbler2_dsp.so \
           usr/lib/lv2/Crumbler2.lv2/crumbler2_ui.so usr/lib/clap/Crumbler2.clap \
           usr/lib/vst3/Crumbler2.vst3/Contents/x86_64-linux/Crumbler2.so; do
  if readelf -S -W "$root/$elf" | grep -qE ' \.(symtab|debug_[a-z]+) '; then unstripped="$unstripped $elf"; fi
done
none "Archive.Stripped" "${unstripped:+symbols or debug information in$unstripped}"

# --- The control fields ----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
check "Control.VersionIsTheProjects" test "$(field Version)" = "$version"
check "Control.ArchitectureIsTheBuilds" test "$(field Architecture)" = "$(dpkg --print-architecture)"
depends="$(field Depends)"
missing=""
for library in libc6 libstdc++6 libcairo2 libx11-6 liblilv-0-0 libsndfile1 libfftw3-single3; do
  case ", $depends," in *", $library "* | *", $library,"*) ;; *) missing="$missing $library" ;; esac
done
none "Control.DependsOnTheLibrariesItLinks" "${missing:+missing$missing in: $depends}"
none "Control.DependsOnNoDevelopmentPackage" "$(echo "$depends" | tr ',' '\n' | grep -- '-dev' || true)"
dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles >"$work/conffiles.txt"
check "Control.TheRegistryValueIsTheOneConffile" test "$(cat "$work/conffiles.txt")" = "/$registry_file"

# Every command the program's help lists has its place in the manual page.
MANWIDTH=200 man -l "$root/usr/share/man/man1/crumbler-host.1.gz" 2>/dev/null >"$work/manual.txt"
undocumented=""
for command in $("$root/usr/bin/crumbler-host" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p'); do
  grep -q "crumbler-host $command" "$work/manual.txt" || undocumented="$undocumented $command"
done
none "Manual.NamesEveryCommand" "${undocumented:+not in the manual page:$undocumented}"

# --- The registry value and the bank -------------------------------------------------
printf '/usr/share/crumbler2\0' >"$work/expected-value"
check "Registry.ValueNamesTheBanksFolder" cmp "$work/expected-value" "$root/$registry_file"
host="$root/usr/bin/crumbler-host"
"$host" bank write resources/factory-bank.txt "$work/factory.fxb" >/dev/null
check "Bank.IsTheFactoryTable" cmp "$work/factory.fxb" "$root/usr/share/crumbler2/Crumbler2.fxb"

# --- The VST 2.4 edition for a user with no set-up ---------------------------------
# A user of the machine: an empty home; the machine's configuration in
# machine/, a copy of the package's with the value naming the unpacked bank.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
unset VST_PATH LV2_PATH DISPLAY CRUMBLER_ERROR_BOX
machine_key="$work/machine/registry/HKEY_LOCAL_MACHINE/$key_below_hive"
mkdir -p "$machine_key"
printf '%s\0' "$root/usr/share/crumbler2" >"$machine_key/path"
export XDG_CONFIG_DIRS="$work/machine"
vst="$root/usr/lib/vst/Crumbler2.so"
program_names() { sed -n '/^programs/,$ s/^ *[0-9][0-9]*  //p' "$1"; }
"$host" bank show "$root/usr/share/crumbler2/Crumbler2.fxb" |
  sed -n 's/^ *[0-9][0-9]*  \(.*[^ ]\) *|.*/\1/p' >"$work/bank-names.txt"
(cd "$work" && "$host" info "$vst") >"$work/info.txt" 2>"$work/boxes.txt" || true
program_names "$work/info.txt" >"$work/names.txt"
factory_programs() { # INFO_OUTPUT NAMES [EXPECTED]: the 32 programs of the bank, and no box
  [ ! -s "$work/boxes.txt" ] || { cat "$work/boxes.txt"; return 1; }
  [ "$(wc -l <"$2")" -eq 32 ] || { cat "$1"; return 1; }
  diff "${3:-$work/bank-names.txt}" "$2"
}
check "Vst.EveryUserGetsTheFactoryPrograms" factory_programs "$work/info.txt" "$work/names.txt"
none "Vst.WritesNothingIntoTheHome" "$(ls -A "$HOME")"

# A broken machine entry: the same boxes as with nothing installed.
registry_box="Crumbler 2.1: Load Error: Registry key could not be opened. Please backup your settings and reinstall."
mkdir -p "$work/no-bank"
printf '%s\0' "$work/no-bank" >"$machine_key/path"
(cd "$work" && "$host" info "$vst") >/dev/null 2>"$work/boxes.txt" || true
bank_box_and_note() { # the box, and the host's note naming the machine's file
  grep -qxF "Crumbler 2.1: Load Error: Preset file '$work/no-bank\\Crumbler2.fxb' could not be opened. Please backup your settings and reinstall." \
    "$work/boxes.txt" &&
    grep -qF "from the registry file $machine_key/path, and found no bank $work/no-bank/Crumbler2.fxb" \
      "$work/boxes.txt" || { cat "$work/boxes.txt"; return 1; }
}
check "Vst.AMachineEntryWithoutTheBankShowsTheBankBox" bank_box_and_note
rm "$machine_key/path"
(cd "$work" && "$host" info "$vst") >/dev/null 2>"$work/boxes.txt" || true
check "Vst.AMachineKeyWithoutTheValueShowsTheRegistryBox" grep -qxF "$registry_box" "$work/boxes.txt"

# --- The LV2 edition ------------------------------------------------------------
export LV2_PATH="$root/usr/lib/lv2"
uri=https://quillmoor.com/plugins/crumbler2
"$host" info "$uri" >"$work/lv2-info.txt" 2>"$work/boxes.txt" || true
program_names "$work/lv2-info.txt" >"$work/lv2-names.txt"
check "Lv2.FoundByItsUri" grep -qF "bundle      $root/usr/lib/lv2/Crumbler2.lv2/" "$work/lv2-info.txt"
# Its presets are labelled with their number first, so that hosts listing by label keep the order.
awk '{ printf "%02d %s\n", NR - 1, $0 }' "$work/bank-names.txt" >"$work/lv2-labels.txt"
check "Lv2.OffersTheFactoryPrograms" factory_programs "$work/lv2-info.txt" "$work/lv2-names.txt" \
  "$work/lv2-labels.txt"

# --- The VST3 edition --------------------------------------------------------------
vst3="$root/usr/lib/vst3/Crumbler2.vst3"
"$host" info "$vst3" >"$work/vst3-info.txt" 2>"$work/boxes.txt" || true
program_names "$work/vst3-info.txt" >"$work/vst3-names.txt"
check "Vst3.OffersTheFactoryPrograms" factory_programs "$work/vst3-info.txt" "$work/vst3-names.txt"

# --- The CLAP edition --------------------------------------------------------------
clap="$root/usr/lib/clap/Crumbler2.clap"
"$host" info "$clap" >"$work/clap-info.txt" 2>"$work/boxes.txt" || true
program_names "$work/clap-info.txt" >"$work/clap-names.txt"
check "Clap.OffersTheFactoryPrograms" factory_programs "$work/clap-info.txt" "$work/clap-names.txt"

# --- The sound ------------------------------------------------------------------
# The same program through each edition, and through the build the suite checked.
printf '%s\0' "$root/usr/share/crumbler2" >"$machine_key/path"
"$host" demo-signal "$work/in.wav" --seconds 1 >/dev/null
render() { "$host" render "$1" "$work/in.wav" "$2" --program 3; }  # Gritty 7k Sampler
check "Sound.VstRendersAFactoryProgram" render "$vst" "$work/vst.wav"
check "Sound.Lv2RendersAFactoryProgram" render "$root/usr/lib/lv2/Crumbler2.lv2" "$work/lv2.wav"
check "Sound.ClapRendersAFactoryProgram" render "$clap" "$work/clap.wav"
check "Sound.Vst3RendersAFactoryProgram" render "$vst3" "$work/vst3.wav"
same_samples() {
  for edition in lv2 clap vst3; do cmp "$work/vst.wav" "$work/$edition.wav" || return 1; done
}
check "Sound.EveryEditionRendersTheSameSamples" same_samples
differ() { ! cmp -s "$1" "$2"; }
check "Sound.TheSignalIsChanged" differ "$work/in.wav" "$work/vst.wav"
if [ -n "$reference" ]; then
  check "Sound.TheTestedBuildRenders" render "$reference" "$work/reference.wav"
  check "Sound.SameSamplesAsTheTestedBuild" cmp "$work/reference.wav" "$work/vst.wav"
fi

finish "Debian package"

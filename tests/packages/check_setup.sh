#!/bin/sh
# check_setup.sh SETUP.EXE
# The Windows installer under Wine, in a fresh prefix of this run's own:
#   - a silent install puts every file and value in place (the editions
#     beyond the DLLs that the package folder holds among them), in both
#     registry views, with its entry in the list of installed programs; a test program
#     loads each installed DLL as a host does and finds the 32 factory
#     programs; installing again over it changes nothing;
#   - the silent uninstall, its command taken from that entry, leaves the
#     prefix's files as they were before, once Wine has restarted (the
#     uninstaller runs from a copy in the temporary folder, which Windows
#     deletes at the next restart), and no value of ours in the registry;
#   - folders given on the command line, with blanks, are used, and the
#     folders made for them go again; a folder and a key that were there
#     before, and what they held, stay;
#   - on 32-bit Windows (a win32 prefix) the 32-bit DLL alone, in the one
#     Program Files, installed and taken away again.
# Needs the Windows builds (scripts/build-windows.sh) for the package's files
# and the test program.
set -eu
setup="$(realpath "$1")"
cd "$(dirname "$0")/../.."
root="$(pwd)"
package="$root/build-windows/package"
version="$(scripts/version.sh)"

work="$(mktemp -d)"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'for prefix in "$work"/prefix*; do WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true; done; rm -rf "$work"' EXIT
unset DISPLAY
# Boxes become lines on standard error; a check never waits for a click.
export CRUMBLER_ERROR_BOX=stderr
. tests/packages/check_lines.sh

listing() { (cd "$drive" && find . | sort); }
fresh_prefix() { # NAME [WINEARCH]: a new prefix, and its files before anything is installed
  export WINEPREFIX="$work/$1"
  if [ -n "${2:-}" ]; then export WINEARCH="$2"; else unset WINEARCH; fi
  wineboot --init >/dev/null 2>&1 </dev/null
  wineserver --wait
  drive="$WINEPREFIX/drive_c"
  listing >"$work/before.txt"
}
fresh_prefix prefix

run() { wine "$@" </dev/null >>"$work/wine.txt" 2>&1; status=$?; wineserver --wait; return $status; }
install() { run "$setup" /S "$@"; }
uninstall() { # the entry's own quiet command, then a restart
  native=64
  [ "${WINEARCH:-}" != win32 ] || native=32
  command="$(query "$native" 'Software\Microsoft\Windows\CurrentVersion\Uninstall\Crumbler2' QuietUninstallString)"
  [ -n "$command" ] || { echo "no QuietUninstallString"; return 1; }
  exe="${command#\"}"
  exe="${exe%%\"*}"
  run "$exe" /S && wineboot --restart >/dev/null 2>&1 </dev/null && wineserver --wait
}
# The data of value NAME of KEY in registry view VIEW (32 or 64).
query() {
  wine reg query "HKLM\\$2" /v "$3" "/reg:$1" 2>/dev/null </dev/null | tr -d '\r' |
    sed -n "s/^ *$3 *REG_[A-Z_]* *//p"
}
# The machine's hive holds the installer's keys; the test program keeps keys of its own in the user's.
no_trace() { ! grep -i 'quillmoor\|crumbler' "$WINEPREFIX/system.reg"; }
same_files_as_before() { listing | diff "$work/before.txt" -; }

# --- Defaults, silently ---------------------------------------------------------
dll32='C:\Program Files (x86)\VSTPlugins\Crumbler2.dll'
dll64='C:\Program Files\VSTPlugins\Crumbler2.dll'
bank_folder='C:\ProgramData\Quillmoor\Crumbler2'
unix() { winepath -u "$1" 2>/dev/null; }
check "Install.SilentInstallSucceeds" install
placed() {
  cmp "$package/x86/Crumbler2.dll" "$(unix "$dll32")" &&
    cmp "$package/x64/Crumbler2.dll" "$(unix "$dll64")" &&
    cmp "$package/Crumbler2.fxb" "$(unix "$bank_folder\\Crumbler2.fxb")" &&
    test -f "$(unix 'C:\Program Files\Quillmoor\Crumbler2\Uninstall.exe')"
}
check "Install.PlacesBothDllsTheBankAndTheUninstaller" placed
# The editions the package folder holds beyond the DLLs, where their hosts look.
if [ -d "$package/Crumbler2.vst3" ]; then
  check "Install.PlacesTheVst3BundleInCommonFiles" diff -r "$package/Crumbler2.vst3" \
    "$(unix 'C:\Program Files\Common Files\VST3\Crumbler2.vst3')"
fi
if [ -f "$package/x64/Crumbler2.clap" ]; then
  check "Install.PlacesTheClapEditionInCommonFiles" cmp "$package/x64/Crumbler2.clap" \
    "$(unix 'C:\Program Files\Common Files\CLAP\Crumbler2.clap')"
fi
both_views() {
  for view in 32 64; do
    value="$(query "$view" 'SOFTWARE\quillmoor\Crumbler2' path)"
    [ "$value" = "$bank_folder" ] || { echo "view $view: '$value'"; return 1; }
  done
}
check "Install.WritesThePathInBothRegistryViews" both_views
entry() {
  key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Crumbler2'
  [ "$(query 64 "$key" DisplayName)" = "Crumbler 2" ] &&
    [ "$(query 64 "$key" DisplayVersion)" = "$version" ] &&
    [ "$(query 64 "$key" Publisher)" = "Quillmoor" ] &&
    [ "$(query 64 "$key" UninstallString)" = '"C:\Program Files\Quillmoor\Crumbler2\Uninstall.exe"' ]
}
check "Install.ListedAmongTheInstalledPrograms" entry
host_finds_programs() { # ARCH PLUGIN: the test program loads the installed plug-in
  env CRUMBLER_INSTALLED_PLUGIN="$2" CRUMBLER_INSTALLED_BANK="$bank_folder\\Crumbler2.fxb" \
    "$root/cmake/toolchains/run-under-wine.sh" \
    "$root/build-windows/$1/tests/windows/installed_plugin_check.exe"
}
check "Install.i686.HostFindsTheFactoryPrograms" host_finds_programs i686 "$dll32"
check "Install.x86_64.HostFindsTheFactoryPrograms" host_finds_programs x86_64 "$dll64"
if [ -d "$package/Crumbler2.vst3" ]; then
  check "Install.vst3.HostFindsTheFactoryPrograms" host_finds_programs x86_64 \
    'C:\Program Files\Common Files\VST3\Crumbler2.vst3'
fi
listing >"$work/installed.txt"
reinstalled() { install && listing | diff "$work/installed.txt" - && both_views; }
check "Install.InstallingAgainChangesNothing" reinstalled

check "Uninstall.SilentUninstallSucceeds" uninstall
check "Uninstall.LeavesTheFilesAsTheyWere" same_files_as_before
check "Uninstall.LeavesNoValueOfOurs" no_trace

# --- Folders of the user's, and what was there before ---------------------------
mkdir -p "$drive/Program Files/VSTPlugins"
echo other >"$drive/Program Files/VSTPlugins/Other.dll"
for view in 32 64; do
  wine reg add 'HKLM\SOFTWARE\quillmoor\Other' /v kept /t REG_SZ /d yes /f "/reg:$view" \
    </dev/null >/dev/null 2>&1
done
wineserver --wait
listing >"$work/before.txt"
own32='C:\Audio Plug-ins\VST 32'
check "Install.FoldersFromTheCommandLine" install "/VST32=$own32"
in_own_folder() {
  cmp "$package/x86/Crumbler2.dll" "$(unix "$own32\\Crumbler2.dll")" &&
    cmp "$package/x64/Crumbler2.dll" "$(unix "$dll64")" &&
    test ! -e "$(unix "$dll32")"
}
check "Install.TheDllsAreInTheFoldersGiven" in_own_folder
check "Uninstall.FromTheFoldersGivenSucceeds" uninstall
check "Uninstall.RemovesTheFoldersItMadeAndKeepsTheOthers" same_files_as_before
kept_key() {
  for view in 32 64; do
    [ "$(query "$view" 'SOFTWARE\quillmoor\Other' kept)" = yes ] || { echo "view $view lost it"; return 1; }
    if wine reg query 'HKLM\SOFTWARE\quillmoor\Crumbler2' "/reg:$view" </dev/null >/dev/null 2>&1; then
      echo "view $view keeps Crumbler2"
      return 1
    fi
  done
}
check "Uninstall.KeepsTheVendorKeyThatHoldsMore" kept_key

# --- 32-bit Windows: the 32-bit DLL in the one Program Files, no 64-bit part ------
wineserver -k >/dev/null 2>&1 || true
fresh_prefix prefix-win32 win32
dll32='C:\Program Files\VSTPlugins\Crumbler2.dll'
check "Win32.SilentInstallSucceeds" install
only_32_bit() {
  cmp "$package/x86/Crumbler2.dll" "$(unix "$dll32")" &&
    [ "$(query 32 'SOFTWARE\quillmoor\Crumbler2' path)" = "$bank_folder" ] &&
    [ ! -e "$drive/Program Files (x86)" ]
}
check "Win32.PlacesThe32BitDll" only_32_bit
check "Win32.HostFindsTheFactoryPrograms" host_finds_programs i686 "$dll32"
check "Win32.SilentUninstallSucceeds" uninstall
check "Win32.UninstallLeavesTheFilesAsTheyWere" same_files_as_before
check "Win32.UninstallLeavesNoValueOfOurs" no_trace

finish "Windows installer"

#!/bin/sh
# Builds the Windows DLLs with their test suites and checks them on this
# Debian machine under Wine, in a Wine prefix of its own in a temporary
# folder, on an X display of its own:
#   - what each DLL and the VST3 module import and export, and that the
#     32-bit build cannot compute with x87 arithmetic;
#   - the test suites through ctest for each DLL: the same sources as on
#     Linux, and tests/windows for what only Windows shows (the loader's view
#     of the DLL and its staying loaded, a stack aligned to 4 bytes, the
#     editor in a host's window compared with the Linux rendering at 1 and,
#     as a host that scales editors asks, at 2, and the scale Wine's DPI
#     gives);
#   - the 64-bit CLAP edition's imports and its one export, the 64-bit VST3
#     module's imports and its entries;
#   - install.cmd: both registry views, the DLLs, the CLAP edition, the VST3
#     bundle and the bank in place, a host finds the factory programs;
#     /uninstall takes it all away;
#   - the same input rendered by the Linux plug-in and by both DLLs, and by
#     the Linux and the Windows VST3 module, bit for bit, at every setting of
#     the render table.
# Installs what it needs (scripts/setup-debian.sh --windows) and builds the
# Linux plug-in first when build/ lacks it.
set -eu
cd "$(dirname "$0")/.."
root="$(pwd)"
scripts/build-windows.sh

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "[ OK ] $1"; }
fail() { failed=$((failed + 1)); echo "[FAIL] $1"; }

# --- The modules themselves -------------------------------------------------
system_dlls="ADVAPI32.dll KERNEL32.dll msvcrt.dll USER32.dll GDI32.dll ole32.dll gdiplus.dll SHLWAPI.dll"
# What module (a DLL) imports that is not one of Windows' own, and what it
# exports, sorted; objdump is the module's architecture's.
foreign_imports() {
  foreign=""
  for name in $($1 -p "$2" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case " $system_dlls " in *" $name "*) ;; *) foreign="$foreign $name" ;; esac
  done
  echo "$foreign"
}
exported_names() {
  $1 -p "$2" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p' | sort | tr '\n' ' '
}
for arch in i686 x86_64; do
  dll="build-windows/$arch/Crumbler2.dll"
  objdump="$arch-w64-mingw32-objdump"
  foreign="$(foreign_imports "$objdump" "$dll")"
  if [ -z "$foreign" ]; then pass "Module.$arch.ImportsOnlySystemDlls"
  else fail "Module.$arch.ImportsOnlySystemDlls: also$foreign"; fi
  exports="$(exported_names "$objdump" "$dll")"
  if [ "$exports" = "VSTPluginMain main " ]; then pass "Module.$arch.ExportsTheEntryUnderTwoNames"
  else fail "Module.$arch.ExportsTheEntryUnderTwoNames: $exports"; fi
done
# The CLAP edition, 64-bit only: the same imports, and its entry record alone.
clap_module="build-windows/x86_64/Crumbler2.clap"
foreign="$(foreign_imports x86_64-w64-mingw32-objdump "$clap_module")"
if [ -z "$foreign" ]; then pass "Module.clap.ImportsOnlySystemDlls"
else fail "Module.clap.ImportsOnlySystemDlls: also$foreign"; fi
exports="$(exported_names x86_64-w64-mingw32-objdump "$clap_module")"
if [ "$exports" = "clap_entry " ]; then pass "Module.clap.ExportsTheEntryOnly"
else fail "Module.clap.ExportsTheEntryOnly: $exports"; fi
# The VST3 edition, 64-bit only: the same imports, its module's entries alone,
# its moduleinfo.json in the package's bundle.
vst3_module=build-windows/x86_64/Crumbler2.vst3/Contents/x86_64-win/Crumbler2.vst3
foreign="$(foreign_imports x86_64-w64-mingw32-objdump "$vst3_module")"
if [ -z "$foreign" ]; then pass "Module.vst3.ImportsOnlySystemDlls"
else fail "Module.vst3.ImportsOnlySystemDlls: also$foreign"; fi
exports="$(exported_names x86_64-w64-mingw32-objdump "$vst3_module")"
if [ "$exports" = "ExitDll GetPluginFactory InitDll " ]; then pass "Module.vst3.ExportsTheModuleEntries"
else fail "Module.vst3.ExportsTheModuleEntries: $exports"; fi
if [ -f build-windows/package/Crumbler2.vst3/Contents/Resources/moduleinfo.json ]; then
  pass "Module.vst3.BundleHoldsItsModuleInfo"
else
  fail "Module.vst3.BundleHoldsItsModuleInfo"
fi

if i686-w64-mingw32-objdump -f build-windows/i686/Crumbler2.dll | grep -q 'pei-i386' &&
   x86_64-w64-mingw32-objdump -f build-windows/x86_64/Crumbler2.dll | grep -q 'pei-x86-64'; then
  pass "Module.MachineTypes"
else
  fail "Module.MachineTypes"
fi

# x87 arithmetic must stop the build, and flags from the command line must not
# bring it back.
probe_source="$(mktemp --suffix=.cpp)"
printf '#include "engine/chain.h"\n' > "$probe_source"
if ! i686-w64-mingw32-g++-win32 -std=c++20 -I. -fsyntax-only -mfpmath=387 "$probe_source" 2>/dev/null &&
   i686-w64-mingw32-g++-win32 -std=c++20 -I. -fsyntax-only -msse2 -mfpmath=sse "$probe_source"; then
  pass "FloatModel.X87BuildFailsToCompile"
else
  fail "FloatModel.X87BuildFailsToCompile"
fi
rm -f "$probe_source"
x87_dir="$(mktemp -d)"
if cmake -S . -B "$x87_dir" --toolchain cmake/toolchains/mingw-i686.cmake -DCRUMBLER_TESTS=OFF \
     "-DCMAKE_CXX_FLAGS=-mfpmath=387 -mno-sse2" >/dev/null &&
   cmake --build "$x87_dir" --target crumbler_engine -j2 >/dev/null; then
  pass "FloatModel.CommandLineFlagsCannotDropSse"
else
  fail "FloatModel.CommandLineFlagsCannotDropSse"
fi
rm -rf "$x87_dir"

# --- Wine -------------------------------------------------------------------
work="$(mktemp -d)"
# An X display of the run's own: the editor's windows need one, and Wine's
# desktop takes the display it finds when the prefix's server starts.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k >/dev/null 2>&1 || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The editor's size follows the host and the desktop here, not the user's setting.
unset CRUMBLER_SCALE
# Boxes become lines on standard error; a check never waits for a click.
export CRUMBLER_ERROR_BOX=stderr
wineboot --init >/dev/null 2>&1 </dev/null
set_key() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /f /reg:64 >/dev/null 2>&1 </dev/null || true; }
# No window manager here: Wine must not wait for one on every window close.
set_key 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
# A program that crashes ends; no dialog waits for a click.
set_key 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0
# Wine has no Arial of its own: Liberation Sans stands in, as on Linux.
set_key 'HKCU\Software\Wine\Fonts\Replacements' Arial REG_SZ 'Liberation Sans'
# Then a server that stays up for the whole run, and Wine's services with it,
# started with nothing of ctest's output to hold open: ctest waits for that to
# close, and they would otherwise start with its first test.
wineserver --wait
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

winpath() { winepath -w "$1" 2>/dev/null; }
# The programs of the Windows builds start as ctest starts them.
run_windows="$root/cmake/toolchains/run-under-wine.sh"
package="$root/build-windows/package"

# --- The test suites ----------------------------------------------------------
# The Linux editor at its defaults at 1 and 2, for the Windows editor to be
# compared with.
mkdir -p "$work/empty-config" "$work/snapshots"
for scaled in "" "-2x"; do
  XDG_CONFIG_HOME="$work/empty-config" build/crumbler-host snapshot build/Crumbler2.so \
    "$work/snapshots/editor-linux$scaled.png" ${scaled:+--scale 2} >/dev/null 2>&1 || true
done
for arch in i686 x86_64; do
  build="$root/build-windows/$arch"
  rm -f "$build"/editor-window*.ppm "$build"/editor-window*.png
  echo "--- test suites ($arch)"
  if CRUMBLER_LINUX_EDITOR_SNAPSHOTS="$(winpath "$work/snapshots")" \
     CRUMBLER_WINDOWS_EDITOR_SCREENSHOTS="$(winpath "$build")" \
     ctest --test-dir "$build" --output-on-failure -j"${CRUMBLER_JOBS:-2}" \
       > "$work/ctest-$arch.txt" 2>&1; then
    summary="$(grep 'tests passed' "$work/ctest-$arch.txt"), $(grep -o '[0-9.]* sec' "$work/ctest-$arch.txt" | tail -n 1)"
    # Everything the Windows cases need is here: none may skip.
    skipped="$(grep -c '(Skipped)' "$work/ctest-$arch.txt" || true)"
    if [ "$skipped" -eq 0 ]; then pass "Suites.$arch ($summary)"
    else grep '(Skipped)' "$work/ctest-$arch.txt"; fail "Suites.$arch: $skipped skipped"; fi
  else
    grep -v '^ *[0-9]*/[0-9]* Test *#.* Passed' "$work/ctest-$arch.txt" | sed 's/^/  /'
    fail "Suites.$arch"
  fi
  # What the editor's window showed, for people to look at.
  for screenshot in "$build"/editor-window*.ppm; do
    [ -s "$screenshot" ] && convert "$screenshot" "${screenshot%.ppm}.png" 2>/dev/null || true
  done
done

# --- The installer ----------------------------------------------------------
query_path() { wine reg query 'HKLM\SOFTWARE\quillmoor\Crumbler2' /v path "/reg:$1" 2>/dev/null | tr -d '\r'; }
key_exists() { wine reg query 'HKLM\SOFTWARE\quillmoor\Crumbler2' "/reg:$1" >/dev/null 2>&1; }
(cd "$package" && wine cmd /c install.cmd) > "$work/install.txt" 2>&1 || true
bank_folder='C:\ProgramData\Quillmoor\Crumbler2'
if query_path 32 | grep -qF "$bank_folder" && query_path 64 | grep -qF "$bank_folder"; then
  pass "Install.WritesThePathInBothRegistryViews"
else
  cat "$work/install.txt"
  fail "Install.WritesThePathInBothRegistryViews"
fi
installed32='C:\Program Files (x86)\VSTPlugins\Crumbler2.dll'
installed64='C:\Program Files\VSTPlugins\Crumbler2.dll'
installed_clap='C:\Program Files\Common Files\CLAP\Crumbler2.clap'
installed_vst3='C:\Program Files\Common Files\VST3\Crumbler2.vst3'
bank="$(winepath -u "$bank_folder" 2>/dev/null)/Crumbler2.fxb"
if cmp -s "$(winepath -u "$installed32")" "$package/x86/Crumbler2.dll" &&
   cmp -s "$(winepath -u "$installed64")" "$package/x64/Crumbler2.dll" &&
   cmp -s "$(winepath -u "$installed_clap")" "$package/x64/Crumbler2.clap" &&
   cmp -s "$bank" "$root/build/Crumbler2.fxb"; then
  pass "Install.PlacesBothDllsTheClapEditionAndTheBank"
else
  cat "$work/install.txt"
  fail "Install.PlacesBothDllsTheClapEditionAndTheBank"
fi
vst3_bundle="$(winepath -u "$installed_vst3" 2>/dev/null)"
if diff -r "$vst3_bundle" "$package/Crumbler2.vst3" >/dev/null 2>&1; then
  pass "Install.PlacesTheVst3BundleInTheCommonVst3Folder"
else
  cat "$work/install.txt"
  fail "Install.PlacesTheVst3BundleInTheCommonVst3Folder"
fi
for arch in i686 x86_64; do
  if [ "$arch" = i686 ]; then installed="$installed32"; else installed="$installed64"; fi
  if CRUMBLER_INSTALLED_PLUGIN="$installed" CRUMBLER_INSTALLED_BANK="$bank_folder\\Crumbler2.fxb" \
     "$run_windows" "$root/build-windows/$arch/tests/windows/installed_plugin_check.exe" \
       > "$work/installed-$arch.txt" 2>&1 </dev/null; then
    pass "Install.$arch.HostFindsTheFactoryPrograms"
  else
    sed 's/^/  /' "$work/installed-$arch.txt"
    fail "Install.$arch.HostFindsTheFactoryPrograms"
  fi
done
# The VST3 edition carries its programs: a host finds them in the bundle.
if CRUMBLER_INSTALLED_PLUGIN="$installed_vst3" CRUMBLER_INSTALLED_BANK="$bank_folder\\Crumbler2.fxb" \
   "$run_windows" "$root/build-windows/x86_64/tests/windows/installed_plugin_check.exe" \
     > "$work/installed-vst3.txt" 2>&1 </dev/null; then
  pass "Install.vst3.HostFindsTheFactoryPrograms"
else
  sed 's/^/  /' "$work/installed-vst3.txt"
  fail "Install.vst3.HostFindsTheFactoryPrograms"
fi
(cd "$package" && wine cmd /c install.cmd /uninstall) > "$work/uninstall.txt" 2>&1 || true
if ! key_exists 32 && ! key_exists 64 &&
   [ ! -e "$(winepath -u "$installed32")" ] && [ ! -e "$(winepath -u "$installed64")" ] &&
   [ ! -e "$(winepath -u "$installed_clap")" ] && [ ! -e "$vst3_bundle" ] &&
   [ ! -e "$bank" ]; then
  pass "Install.UninstallRemovesEverything"
else
  cat "$work/uninstall.txt"
  fail "Install.UninstallRemovesEverything"
fi

# --- Bit identity with the Linux build --------------------------------------
mkdir -p "$work/render-linux" "$work/render-i686" "$work/render-x86_64" "$work/render-vst3" \
  "$work/render-linux-vst3"
build/crumbler-render-raw build/Crumbler2.so "$work/render-linux" 2>/dev/null || true
# The VST3 edition against its Linux build: it takes values from 0 to 1
# only, as the interface defines them, where the out-of-range row goes beyond.
build/crumbler-render-raw build/Crumbler2.vst3 "$work/render-linux-vst3" 2>/dev/null || true
for arch in i686 x86_64; do
  build="$root/build-windows/$arch"
  "$run_windows" "$build/crumbler-render-raw.exe" "$(winpath "$build/Crumbler2.dll")" \
    "$(winpath "$work/render-$arch")" 2>/dev/null || true
done
"$run_windows" "$root/build-windows/x86_64/crumbler-render-raw.exe" \
  "$(winpath "$root/build-windows/x86_64/Crumbler2.vst3")" "$(winpath "$work/render-vst3")" \
  2>/dev/null || true
for setting in $(build/crumbler-render-raw --list); do
  for arch in i686 x86_64 vst3; do
    linux="$work/render-linux/$setting.f32"
    [ "$arch" != vst3 ] || linux="$work/render-linux-vst3/$setting.f32"
    windows="$work/render-$arch/$setting.f32"
    if [ -s "$linux" ] && cmp -s "$linux" "$windows"; then
      pass "BitIdentity.$arch.$setting"
    else
      fail "BitIdentity.$arch.$setting: $(cmp "$linux" "$windows" 2>&1 | head -n 1)"
    fi
  done
done

echo "Windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

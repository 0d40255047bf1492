#!/bin/sh
# Builds the Windows DLLs and checks them on this Debian machine under Wine,
# in a Wine prefix of its own in a temporary folder:
#   - what each DLL imports and exports, and that the 32-bit build cannot
#     compute with x87 arithmetic;
#   - the host-level checks of windows_checks.exe on each DLL;
#   - the editor in a host's window under Xvfb: a drag, open and close
#     cycles, and a screenshot compared with the Linux rendering, at 1 and,
#     as a host that scales editors asks, at 2; the scale Wine's DPI gives;
#   - install.cmd: both registry views, the DLLs and the bank in place, a
#     host finds the factory programs; /uninstall takes it all away;
#   - the same input rendered by the Linux plug-in and by both DLLs, bit for
#     bit, at every setting of the render table.
# Installs what it needs (scripts/setup-windows-debian.sh) and builds the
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
for arch in i686 x86_64; do
  dll="build-windows/$arch/Crumbler2.dll"
  objdump="$arch-w64-mingw32-objdump"
  imports="$($objdump -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p')"
  foreign=""
  for name in $imports; do
    case " $system_dlls " in *" $name "*) ;; *) foreign="$foreign $name" ;; esac
  done
  if [ -z "$foreign" ]; then pass "Module.$arch.ImportsOnlySystemDlls ($(echo $imports))"
  else fail "Module.$arch.ImportsOnlySystemDlls: also$foreign"; fi

  exports="$($objdump -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
             sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p' | sort | tr '\n' ' ')"
  if [ "$exports" = "VSTPluginMain main " ]; then pass "Module.$arch.ExportsTheEntryUnderTwoNames"
  else fail "Module.$arch.ExportsTheEntryUnderTwoNames: $exports"; fi
done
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
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# The editor's size follows the host and the desktop here, not the user's setting.
unset CRUMBLER_SCALE
# Boxes become lines on standard error; a check never waits for a click.
export CRUMBLER_ERROR_BOX=stderr
wineboot --init >/dev/null 2>&1
wineserver --wait
# No window manager here: Wine must not wait for one on every window close.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f /reg:64 >/dev/null 2>&1 || true

winpath() { winepath -w "$1" 2>/dev/null; }
artwork="$(winpath "$root/resources")"
package="$root/build-windows/package"

for arch in i686 x86_64; do
  build="$root/build-windows/$arch"
  echo "--- windows_checks ($arch)"
  if wine "$build/windows_checks.exe" "$(winpath "$build/Crumbler2.dll")" \
       "$(winpath "$build/resource_probe.dll")" "$artwork" \
       "$(winpath "$root/build/Crumbler2.fxb")" > "$work/checks-$arch.txt" 2>&1; then
    sed 's/^/  /' "$work/checks-$arch.txt"
    pass "WindowsChecks.$arch ($(tail -n 1 "$work/checks-$arch.txt"))"
  else
    sed 's/^/  /' "$work/checks-$arch.txt"
    fail "WindowsChecks.$arch"
  fi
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
bank="$(winepath -u "$bank_folder" 2>/dev/null)/Crumbler2.fxb"
if cmp -s "$(winepath -u "$installed32")" "$package/x86/Crumbler2.dll" &&
   cmp -s "$(winepath -u "$installed64")" "$package/x64/Crumbler2.dll" &&
   cmp -s "$bank" "$root/build/Crumbler2.fxb"; then
  pass "Install.PlacesBothDllsAndTheBank"
else
  cat "$work/install.txt"
  fail "Install.PlacesBothDllsAndTheBank"
fi
for arch in i686 x86_64; do
  if [ "$arch" = i686 ]; then installed="$installed32"; else installed="$installed64"; fi
  build="$root/build-windows/$arch"
  if wine "$build/windows_checks.exe" "$installed" "$(winpath "$build/resource_probe.dll")" \
       "$artwork" "$bank_folder\\Crumbler2.fxb" --installed > "$work/installed-$arch.txt" 2>&1; then
    pass "Install.$arch.HostFindsTheFactoryPrograms"
  else
    sed 's/^/  /' "$work/installed-$arch.txt"
    fail "Install.$arch.HostFindsTheFactoryPrograms"
  fi
done
(cd "$package" && wine cmd /c install.cmd /uninstall) > "$work/uninstall.txt" 2>&1 || true
if ! key_exists 32 && ! key_exists 64 &&
   [ ! -e "$(winepath -u "$installed32")" ] && [ ! -e "$(winepath -u "$installed64")" ] &&
   [ ! -e "$bank" ]; then
  pass "Install.UninstallRemovesEverything"
else
  cat "$work/uninstall.txt"
  fail "Install.UninstallRemovesEverything"
fi

# --- The editor under Xvfb ----------------------------------------------------
# Wine has no Arial of its own: Liberation Sans stands in, as on Linux.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' \
  /f /reg:64 >/dev/null 2>&1 || true
# The Wine server and its desktop started without a display: let them end
# (winepath starts them too), so that the editor's start with Xvfb's.
stop_wine() { wineserver -k >/dev/null 2>&1 || true; wineserver --wait >/dev/null 2>&1 || true; }
screen="-screen 0 1024x768x24"
mkdir -p "$work/empty-config"
XDG_CONFIG_HOME="$work/empty-config" xvfb-run -a -s "$screen" \
  build/crumbler-host snapshot build/Crumbler2.so "$work/editor-linux.png" >/dev/null 2>&1 || true
XDG_CONFIG_HOME="$work/empty-config" xvfb-run -a -s "$screen" \
  build/crumbler-host snapshot build/Crumbler2.so "$work/editor-linux-2x.png" --scale 2 \
  >/dev/null 2>&1 || true
# The union of the display boxes (as a crop and as the corners of a mask) at
# 1 and at 2; bright pixels in it are the display texts.
displays="33x132+282+49"
displays_2x="66x264+564+98"
mask="282,49 314,180"
mask_2x="564,98 629,361"
text_pixels() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 60% \
    -format '%[fx:round(mean*w*h)]' info: 2>/dev/null || echo 0
}
for arch in i686 x86_64; do
  build="$root/build-windows/$arch"
  shot="$work/editor-$arch"
  plugin="$(winpath "$build/Crumbler2.dll")"
  shot_path="$(winpath "$shot.ppm")"
  shot_path_2x="$(winpath "$shot-2x.ppm")"
  stop_wine
  if xvfb-run -a -s "$screen" wine "$build/editor_checks.exe" "$plugin" "$shot_path" "$shot_path_2x" \
       > "$work/editor-$arch.txt" 2>&1; then
    pass "Editor.$arch ($(grep 'passed, ' "$work/editor-$arch.txt" | tail -n 1))"
  else
    sed 's/^/  /' "$work/editor-$arch.txt"
    fail "Editor.$arch"
  fi
  stop_wine
  # The artwork, sliders and display boxes pixel for pixel; the texts, drawn
  # by another rasteriser, only as much of them.
  for scaled in "" "-2x"; do
    if [ -z "$scaled" ]; then corners="$mask"; crop="$displays"; else corners="$mask_2x"; crop="$displays_2x"; fi
    name="EditorPixels.$arch${scaled:+.Scale2x}"
    linux="$work/editor-linux$scaled"
    if convert "$shot$scaled.ppm" "$shot$scaled.png" 2>/dev/null && [ -s "$linux.png" ]; then
      for image in "$shot$scaled" "$linux"; do
        convert "$image.png" -fill black -draw "rectangle $corners" "$image-masked.png"
      done
      differing="$(compare -metric AE "$shot$scaled-masked.png" "$linux-masked.png" null: 2>&1 || true)"
      if [ "$differing" = 0 ]; then pass "$name.EqualOutsideTheTexts"
      else fail "$name.EqualOutsideTheTexts: $differing pixels differ"; fi
      linux_text="$(text_pixels "$linux.png" "$crop")"
      windows_text="$(text_pixels "$shot$scaled.png" "$crop")"
      if [ "$linux_text" -gt 0 ] && [ $((windows_text * 2)) -ge "$linux_text" ] &&
         [ $((windows_text * 2)) -le $((linux_text * 3)) ]; then
        pass "$name.TextsDrawn ($windows_text text pixels, Linux $linux_text)"
      else
        fail "$name.TextsDrawn: $windows_text text pixels, Linux $linux_text"
      fi
    else
      fail "$name: no screenshot"
    fi
  done
done

# The desktop's scale: Wine's DPI, which it tells a DPI-aware host, and the
# size the editor takes from it alone.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || true
}
for dpi_size in 144:524x300 192:698x400; do
  dpi="${dpi_size%%:*}"
  size="${dpi_size#*:}"
  set_dpi "$dpi"
  for arch in i686 x86_64; do
    build="$root/build-windows/$arch"
    plugin="$(winpath "$build/Crumbler2.dll")"
    stop_wine
    if xvfb-run -a -s "$screen" wine "$build/editor_checks.exe" "$plugin" --desktop "$size" \
         > "$work/desktop-$arch-$dpi.txt" 2>&1; then
      pass "Editor.$arch.DesktopDpi$dpi.Gives$size"
    else
      sed 's/^/  /' "$work/desktop-$arch-$dpi.txt"
      fail "Editor.$arch.DesktopDpi$dpi.Gives$size"
    fi
  done
done
set_dpi 96
stop_wine

# --- Bit identity with the Linux build --------------------------------------
mkdir -p "$work/render-linux" "$work/render-i686" "$work/render-x86_64"
build/crumbler-render-raw build/Crumbler2.so "$work/render-linux" 2>/dev/null || true
for arch in i686 x86_64; do
  build="$root/build-windows/$arch"
  wine "$build/crumbler-render-raw.exe" "$(winpath "$build/Crumbler2.dll")" \
    "$(winpath "$work/render-$arch")" 2>/dev/null || true
done
for setting in $(build/crumbler-render-raw --list); do
  for arch in i686 x86_64; do
    linux="$work/render-linux/$setting.f32"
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

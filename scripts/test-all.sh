#!/bin/sh
# Sets up, checks the code's format, builds and runs every test: the suite, the whole suite again under
# the sanitizers, the bank reader's fuzz target, and the Windows DLLs
# cross-built and checked under Wine against the Linux build.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --tests
scripts/check-format.sh

# The builds are the presets of CMakePresets.json: Release, warnings as errors.
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"
ctest --preset test -j"$(nproc)"

# The Debian package, built with Debian's tools, and what it holds and does.
scripts/package-deb.sh
tests/packages/check_deb.sh build-deb/crumbler2_"$(scripts/version.sh)"_*.deb build/Crumbler2.so
# ... and on a fresh Debian 12 root, with apt-get, a new user and real hosts
# (as root only: 77 says it was skipped).
tests/packages/fresh_root.sh build-deb/crumbler2_"$(scripts/version.sh)"_*.deb || [ $? -eq 77 ]

# --- The whole suite once more under each sanitizer ------------------------
# AddressSanitizer with its leak checker and UndefinedBehaviorSanitizer,
# float-cast-overflow included (GCC's "undefined" leaves it out); then
# ThreadSanitizer, which sees the concurrency and editor-thread tests among
# the rest. Debug builds, so that the checks at the host boundary report too.
# What each sanitizer is told, and the proof behind each suppression:
# tests/CMakeLists.txt and tests/sanitizers/.
for sanitizer in asan tsan; do
  cmake --preset "$sanitizer" >/dev/null
  cmake --build --preset "$sanitizer" -j"$(nproc)"
  UBSAN_OPTIONS=print_stacktrace=1 ctest --preset "$sanitizer" -j"$(nproc)"
done
# ---------------------------------------------------------------------------

# The bank reader against inputs nobody wrote by hand, for a bounded time.
fuzz/run.sh 30 build-fuzz

# The Windows DLLs: installs its own cross compilers and Wine.
scripts/test-windows.sh
# The Windows installer, built with NSIS, installed and removed under Wine.
scripts/package-windows.sh
tests/packages/check_setup.sh build-windows/installer/Crumbler2-"$(scripts/version.sh)"-setup.exe

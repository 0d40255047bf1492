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

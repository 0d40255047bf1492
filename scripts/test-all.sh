#!/bin/sh
# Sets up, builds and runs every test: the suite, the concurrency tests again
# under ThreadSanitizer, the bank reader's fuzz target, and the Windows DLLs
# cross-built and checked under Wine against the Linux build.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --tests

scripts/build.sh build -DCRUMBLER_TESTS=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"

scripts/build.sh build-tsan -DCRUMBLER_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -R 'Concurrency'

# The bank reader against inputs nobody wrote by hand, for a bounded time.
fuzz/run.sh 30 build-fuzz

# The Windows DLLs: installs its own cross compilers and Wine.
scripts/test-windows.sh

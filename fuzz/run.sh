#!/bin/sh
# Builds the fuzz targets with clang and runs the bank reader's for a
# bounded time on a fresh seed corpus.
#   fuzz/run.sh [SECONDS] [BUILD_FOLDER]
# Exits non-zero when the fuzzer finds a crash, a leak or undefined
# behaviour; the input that caused it is left in the build folder.
set -eu
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
build=${2:-$here/../build-fuzz}
mkdir -p "$build"
build=$(cd "$build" && pwd)

CC=clang CXX=clang++ cmake -S "$here/.." -B "$build" -DCRUMBLER_FUZZ=ON -DCRUMBLER_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target bank_reader_fuzz bank_seed_writer

# A crash found here needs a readable stack: name the symbolizer of clang's
# own release (Debian's llvm-14), which is not on PATH by that name.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/bin/llvm-symbolizer-14 ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
fi

corpus="$build/fuzz/corpus-bank-reader"
"$build/fuzz/bank_seed_writer" "$corpus"
cd "$build/fuzz"
./bank_reader_fuzz -max_total_time="$seconds" -dict="$here/bank_reader.dict" -timeout=5 -rss_limit_mb=1024 -print_final_stats=1 \
  "$corpus"

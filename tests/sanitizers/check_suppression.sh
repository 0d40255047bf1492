#!/bin/sh
# check_suppression.sh OPTIONS_VARIABLE SUPPRESSIONS LIBRARY PROOF
# The proof program, run without suppressions, gets a sanitizer report that
# lies inside LIBRARY; run with the suppressions, no report at all. So the
# suppression is still needed, and silences what its proof shows.
# OPTIONS_VARIABLE is LSAN_OPTIONS or TSAN_OPTIONS.
set -u
variable="$1"
suppressions="$2"
library="$3"
proof="$4"
if report="$(env "$variable=halt_on_error=0:exitcode=23" "$proof" 2>&1)"; then
  echo "$proof runs clean without suppressions: the suppression of $library can go"
  exit 1
fi
if ! printf '%s\n' "$report" | grep -q "$library"; then
  printf 'the report of %s is not about %s:\n%s\n' "$proof" "$library" "$report"
  exit 1
fi
if ! report="$(env "$variable=suppressions=$suppressions" "$proof" 2>&1)"; then
  printf 'the suppressions leave a report of %s:\n%s\n' "$proof" "$report"
  exit 1
fi

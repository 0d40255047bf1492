#!/bin/sh
# Runs a program of a Windows build under Wine: the emulator ctest starts
# every test program through, and the Windows checks start their programs
# with. Wine's server and services start with the first program of a prefix
# and outlive it, holding on to the output it was given; ctest waits for that
# output to close. So when no server is running yet, one is started here that
# stays a minute after the last program, and the services with it, with
# nothing of the caller's output.
if wineserver -p60 </dev/null >/dev/null 2>&1; then
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
fi

# A 64-bit program goes straight to Wine's 64-bit loader. Given to `wine`, it
# would start a 32-bit Wine process that then creates the 64-bit one, a second
# process creation on every test that a loaded machine now and then refuses.
pe_machine() {
  header="$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')"
  [ -n "$header" ] && od -An -tx2 -j"$((header + 4))" -N2 "$1" 2>/dev/null | tr -d ' '
}
loader=wine
if [ "$(pe_machine "$1")" = 8664 ] && [ -x /usr/lib/wine/wine64 ]; then
  loader=/usr/lib/wine/wine64
fi

# When Wine cannot start the program at all, it says so on standard output
# ("Application could not be started, ... ShellExecuteEx failed: ...") and the
# program never ran: that start is tried again, twice at most. A program that
# ran and failed is never run again. Its standard output is kept in a file
# until it ends (a pipe would wait for Wine's services to let go of it).
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
attempt=1
while :; do
  status=0
  "$loader" "$@" >"$output" || status=$?
  if [ "$status" -ne 0 ] && [ "$attempt" -lt 3 ] &&
     head -n 1 "$output" | grep -q '^Application could not be started'; then
    echo "run-under-wine: Wine could not start $1 ($(sed -n 2p "$output")); starting it again" >&2
    attempt=$((attempt + 1))
    sleep 1
    continue
  fi
  cat "$output"
  exit "$status"
done

#!/bin/sh
# Runs a program of a Windows build under Wine: the emulator ctest starts
# every test program through. Wine's server and services start with the
# first program of a prefix and outlive it, holding on to the output it was
# given; ctest waits for that output to close. So when no server is running
# yet, one is started here that stays a minute after the last program, and
# the services with it, with nothing of the caller's output.
if wineserver -p60 </dev/null >/dev/null 2>&1; then
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
fi
exec wine "$@"

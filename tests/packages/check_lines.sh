# The packages' checks report as the Windows checks do: one line a check,
# "[ OK ] NAME" or "[FAIL] NAME" after what the failing check printed, and a
# closing "WHAT: N passed, N failed". Sourced by each check script.
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "[ OK ] $1"; }
fail() { failed=$((failed + 1)); echo "[FAIL] $1"; }
# check NAME COMMAND...: passes when the command succeeds, else shows what it printed.
check() {
  name="$1"
  shift
  if output="$("$@" 2>&1)"; then pass "$name"; else printf '%s\n' "$output" | sed 's/^/  /'; fail "$name"; fi
}
# none NAME PROBLEMS: passes when there are none, else shows them.
none() {
  if [ -z "$2" ]; then pass "$1"; else printf '%s\n' "$2" | sed 's/^/  /'; fail "$1"; fi
}
# finish WHAT: the closing line; fails when a check failed.
finish() {
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

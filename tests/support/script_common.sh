# Shared by the script tests: a temporary work folder and home with nothing
# installed, boxes routed to standard error, and the small steps every
# script takes. Sourced; sets work, HOME and the XDG folders, and defines
# fail, need, start_xvfb, stop, wait_for, in_order, table_program_names and
# table_program_values.
# A script may define cleanup_hook, which runs at the end.
work="$(mktemp -d)"
trap 'cleanup_hook 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null 2>&1 || { echo "$1 is not installed"; exit 77; }; }

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export CRUMBLER_ERROR_BOX=stderr
mkdir -p "$HOME"

# The factory programs' names, in the table's order.
table_program_names() {
  sed -n '/^[^#].*|/p' "$1" | tail -n +2 | cut -d'|' -f1 | sed 's/[[:space:]]*$//'
}

# table_program_values TABLE N: program N's twelve values, blank-separated.
table_program_values() {
  sed -n '/^[^#].*|/p' "$1" | tail -n +2 | sed -n "$(($2 + 1))p" | cut -d'|' -f2 | xargs
}

# A private X server for this script; DISPLAY points at it until the end.
start_xvfb() {
  need Xvfb
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
}

# stop PID: asks the process to end, and ends it after two seconds if it
# would not, so that nothing this script started outlives it.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}

# wait_for FILE TEXT [TENTHS]: until FILE holds TEXT, for 10 s unless told.
wait_for() {
  for _ in $(seq "${3:-100}"); do grep -qF "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# Whether the lines of FILE hold the patterns in this order (grep -E each).
in_order() {
  file="$1"; shift
  rest="$(cat "$file")"
  for pattern in "$@"; do
    line="$(printf '%s\n' "$rest" | grep -nE "$pattern" | head -n 1 | cut -d: -f1)"
    [ -n "$line" ] || return 1
    rest="$(printf '%s\n' "$rest" | tail -n +"$((line + 1))")"
  done
}

#!/bin/sh
# install_packages_test.sh SOURCE_DIR
# The set-up on a machine that lacks packages, the i386 architecture and a
# locale. Without root or sudo it names all of it, a package that two lists
# share once, and the one command that installs it, and runs nothing; through
# sudo it runs that command's steps in order.
set -eu
source_dir="$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A machine of stubs: nothing installed, no foreign architecture, the C
# locale alone, an ordinary user, and no sudo.
bin="$work/bin"
mkdir "$bin"
for tool in sh sed grep cat env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
stub() { printf '#!/bin/sh\n%s\n' "$2" >"$bin/$1"; chmod +x "$bin/$1"; }
stub dpkg-query 'exit 1'
stub dpkg 'if [ "$1" = --print-architecture ]; then echo amd64; fi'
stub locale 'printf "C\nPOSIX\n"'
stub id 'echo 1000'
install_packages() {
  PATH="$bin" sh "$source_dir/scripts/install-packages.sh" --locale de_DE.UTF-8 cmake wine32:i386 cmake
}

if install_packages >"$work/out.txt" 2>"$work/said.txt"; then fail "succeeded with everything missing"; fi
expected="These Debian packages are missing: cmake wine32:i386
dpkg does not install packages of the i386 architecture.
The locale de_DE.UTF-8 has not been generated.
Install them as root, then run this again:
  su -c 'dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends cmake wine32:i386 && sed -i \"s/^# *de_DE.UTF-8 /de_DE.UTF-8 /\" /etc/locale.gen && locale-gen'"
[ "$(cat "$work/said.txt")" = "$expected" ] || fail "without sudo it said: $(cat "$work/said.txt")"
[ ! -s "$work/out.txt" ] || fail "without sudo it wrote: $(cat "$work/out.txt")"

stub sudo "echo \"\$*\" >>'$work/sudo.txt'"
install_packages >/dev/null || fail "the run through sudo failed"
expected="env DEBIAN_FRONTEND=noninteractive sh -c dpkg --add-architecture i386
env DEBIAN_FRONTEND=noninteractive sh -c apt-get update
env DEBIAN_FRONTEND=noninteractive sh -c apt-get install -y --no-install-recommends cmake wine32:i386
env DEBIAN_FRONTEND=noninteractive sh -c sed -i \"s/^# *de_DE.UTF-8 /de_DE.UTF-8 /\" /etc/locale.gen && locale-gen"
[ "$(cat "$work/sudo.txt")" = "$expected" ] || fail "through sudo it ran: $(cat "$work/sudo.txt")"
echo ok

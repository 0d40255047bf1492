#!/bin/sh
# install-packages.sh [--locale NAME]... PACKAGE...
# Installs what of the list is missing, as root or through sudo: the Debian
# packages (PACKAGE:ARCH adds that architecture to dpkg first) and the
# locales, generated from /etc/locale.gen (NAME as de_DE.UTF-8). Does nothing
# when all are there. Without root or sudo, names everything that is missing
# and the one command that installs it, and fails.
set -eu

locales=""
while [ "${1:-}" = "--locale" ]; do
  locales="$locales $2"
  shift 2
done

native="$(dpkg --print-architecture)"
foreign="$(dpkg --print-foreign-architectures)"
missing=""
architectures=""
for package in "$@"; do
  # Lists that share a package name it once.
  case " $missing " in *" $package "*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
    case "$package" in
      *:*)
        arch="${package#*:}"
        if [ "$arch" != "$native" ] && ! echo "$foreign $architectures" | grep -qw "$arch"; then
          architectures="$architectures $arch"
        fi ;;
    esac
  fi
done
missing_locales=""
for name in $locales; do
  # locale -a writes de_DE.utf8 for de_DE.UTF-8.
  listed="$(echo "$name" | sed 's/\.UTF-8$/.utf8/')"
  locale -a 2>/dev/null | grep -qx "$listed" || missing_locales="$missing_locales $name"
done
[ -n "$missing$missing_locales" ] || exit 0

# What root runs, one command a line: the architectures, the packages, then
# the locales, which need the locales package's tools.
commands=""
for arch in $architectures; do commands="$commands
dpkg --add-architecture $arch"; done
if [ -n "$missing" ]; then commands="$commands
apt-get update
apt-get install -y --no-install-recommends$missing"; fi
for name in $missing_locales; do commands="$commands
sed -i \"s/^# *$name /$name /\" /etc/locale.gen && locale-gen"; done

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  [ -z "$missing" ] || echo "These Debian packages are missing:$missing" >&2
  for arch in $architectures; do echo "dpkg does not install packages of the $arch architecture." >&2; done
  for name in $missing_locales; do echo "The locale $name has not been generated." >&2; done
  echo "Install them as root, then run this again:" >&2
  echo "  su -c '$(echo "$commands" | sed '/^$/d' | sed ':a;N;$!ba;s/\n/ \&\& /g')'" >&2
  exit 1
fi
echo "Installing:$missing${architectures:+ (adding the architecture$architectures)}${missing_locales:+ and the locale$missing_locales}"
echo "$commands" | sed '/^$/d' | while IFS= read -r command; do
  $sudo env DEBIAN_FRONTEND=noninteractive sh -c "$command" </dev/null
done

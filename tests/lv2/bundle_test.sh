#!/bin/sh
# bundle_test.sh BUNDLE TABLE
# The bundle's Turtle against the LV2 schemas that lv2-dev installs, a
# version hosts take for a release, and the plug-in as lilv's lv2info lists
# it: four audio ports, twelve control ports and one preset for each program
# of the factory table, labelled with its number and name so that the labels
# sort in program order.
set -eu
BUNDLE="$1"; table="$2"
. "$(dirname "$0")/lv2_test_common.sh"
need sord_validate
need lv2info

schemas="$(dpkg -L lv2-dev 2>/dev/null | grep '^/usr/lib/lv2/.*\.ttl$' || true)"
[ -n "$schemas" ] || { echo "lv2-dev's schemas are not installed"; exit 77; }
# shellcheck disable=SC2086 # one argument per schema file
sord_validate $schemas "$BUNDLE"/*.ttl >"$work/validate.txt" 2>&1 ||
  fail "sord_validate: $(cat "$work/validate.txt")"
grep -q "Found 0 errors" "$work/validate.txt" || fail "sord_validate: $(cat "$work/validate.txt")"
cat "$work/validate.txt"

# The LV2 core reads an odd minor or micro version as a development release.
for part in minorVersion microVersion; do
  number="$(sed -n "s/^[[:space:]]*lv2:$part \([0-9][0-9]*\) ;$/\1/p" "$BUNDLE/manifest.ttl")"
  [ -n "$number" ] && [ $((number % 2)) -eq 0 ] ||
    fail "lv2:$part is '$number', not an even number"
done

lv2info "$plugin_uri" >"$work/info.txt" 2>"$work/info-errors.txt" ||
  fail "lv2info: $(cat "$work/info-errors.txt")"
audio="$(grep -c 'lv2core#AudioPort' "$work/info.txt")"
control="$(grep -c 'lv2core#ControlPort' "$work/info.txt")"
[ "$audio" -eq 4 ] || fail "lv2info lists $audio audio ports"
[ "$control" -eq 12 ] || fail "lv2info lists $control control ports"
sed -n '/^[[:space:]]*Presets:/,/^[[:space:]]*$/p' "$work/info.txt" | tail -n +2 |
  sed 's/^[[:space:]]*//; /^$/d' | LC_ALL=C sort >"$work/presets.txt"
table_preset_labels "$table" >"$work/labels.txt"
[ "$(wc -l <"$work/labels.txt")" -eq 32 ] || fail "the table has not 32 programs"
diff "$work/labels.txt" "$work/presets.txt" >"$work/diff.txt" ||
  fail "lv2info's presets, sorted, are not the table's programs in its order: $(cat "$work/diff.txt")"
echo "lv2info: $audio audio ports, $control control ports, $(wc -l <"$work/presets.txt") presets labelled in program order"

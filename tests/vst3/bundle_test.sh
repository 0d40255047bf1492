#!/bin/sh
# bundle_test.sh BUNDLE CRUMBLER_HOST
# The bundle as hosts find it: its binary where a Linux host looks, only the
# module's three entries exported, and a moduleinfo.json that parses and
# names the classes the factory gives, as crumbler-host reads them.
set -eu
bundle="$1"; crumbler_host="$2"
. "$(dirname "$0")/../support/script_common.sh"
need python3

binary="$bundle/Contents/x86_64-linux/Crumbler2.so"
info="$bundle/Contents/Resources/moduleinfo.json"
[ -f "$binary" ] || fail "no $binary"
[ -f "$info" ] || fail "no $info"

exports="$(nm -D --defined-only "$binary" | awk '{print $3}' | sort | tr '\n' ' ')"
[ "$exports" = "GetPluginFactory ModuleEntry ModuleExit " ] || fail "the module exports $exports"
echo "exports: $exports"

"$crumbler_host" info "$bundle" --json >"$work/info.json" 2>"$work/log.txt" ||
  fail "crumbler-host info: $(cat "$work/log.txt")"
python3 - "$info" "$work/info.json" <<'PYTHON' || fail "moduleinfo.json does not say what the factory says"
import json, sys
module = json.load(open(sys.argv[1]))
host = json.load(open(sys.argv[2]))
effect = module["Classes"][0]
checks = [
    (effect["CID"], host["classId"]),
    (effect["Name"], host["effect"]),
    (effect["Vendor"], host["vendor"]),
    (effect["Version"], host["version"]),
    (effect["SDKVersion"], host["sdkVersion"]),
    ("|".join(effect["Sub Categories"]), host["subCategories"]),
    (module["Factory Info"]["Vendor"], host["vendor"]),
    (effect["Category"], "Audio Module Class"),
    (module["Classes"][1]["Category"], "Component Controller Class"),
]
for ours, theirs in checks:
    if ours != theirs:
        sys.exit("moduleinfo.json says %r, the factory %r" % (ours, theirs))
print("moduleinfo.json: %s %s, %d classes, as the factory gives them"
      % (effect["Name"], effect["CID"], len(module["Classes"])))
PYTHON

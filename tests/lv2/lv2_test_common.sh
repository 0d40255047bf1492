# Shared by the LV2 script tests: the common steps (tests/support/
# script_common.sh), and LV2_PATH naming only a folder that holds the built
# bundle. Sourced with BUNDLE set; sets lv2_path and plugin_uri besides.
. "$(dirname "$0")/../support/script_common.sh"
lv2_path="$work/lv2"
mkdir -p "$lv2_path"
ln -s "$(cd "$BUNDLE" && pwd)" "$lv2_path/Crumbler2.lv2"
export LV2_PATH="$lv2_path"
plugin_uri="https://quillmoor.com/plugins/crumbler2"

# The labels of the bundle's presets, in the table's order: the program's
# number in two digits, then its name.
table_preset_labels() {
  table_program_names "$1" | awk '{ printf "%02d %s\n", NR - 1, $0 }'
}

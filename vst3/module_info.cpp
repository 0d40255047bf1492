#include "vst3/module_info.h"

#include <cstdio>
#include <iterator>
#include <string_view>

#include "core/identity.h"
#include "vst3/class_facts.h"

namespace crumbler_vst3 {

namespace {

// The texts written are the product's own, with no character JSON escapes.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

std::string flag(bool set) { return set ? "true" : "false"; }

// As hosts print class IDs: 32 hexadecimal digits, the bytes in order.
std::string printedId(const core::ClassId& id) {
    std::string text;
    for (const std::uint8_t byte : id) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}

// "Fx|Distortion" as ["Fx", "Distortion"].
std::string subCategoryList(std::string_view categories) {
    std::string list = "[";
    while (!categories.empty()) {
        const std::size_t bar = categories.find('|');
        if (list.size() > 1) list += ", ";
        list += quoted(categories.substr(0, bar));
        categories = bar == std::string_view::npos ? "" : categories.substr(bar + 1);
    }
    return list + "]";
}

std::string classEntry(const ClassFacts& facts) {
    std::string entry = "    {\n";
    entry += "      \"CID\": " + quoted(printedId(facts.id)) + ",\n";
    entry += "      \"Category\": " + quoted(facts.category) + ",\n";
    entry += "      \"Name\": " + quoted(facts.name) + ",\n";
    entry += "      \"Vendor\": " + quoted(core::kVendor) + ",\n";
    entry += "      \"Version\": " + quoted(core::kVersionText) + ",\n";
    entry += "      \"SDKVersion\": " + quoted(kSdkVersion) + ",\n";
    entry += "      \"Sub Categories\": " + subCategoryList(facts.subCategories) + ",\n";
    entry += "      \"Class Flags\": " + std::to_string(facts.flags) + ",\n";
    entry += "      \"Cardinality\": " + std::to_string(vst3::PClassInfo::kManyInstances) + ",\n";
    entry += "      \"Snapshots\": []\n";
    return entry + "    }";
}

}  // namespace

std::string moduleInfoJson() {
    constexpr vst3::Int32 flags = kFactoryFlags;
    std::string json = "{\n";
    json += "  \"Name\": " + quoted(core::kEffectName) + ",\n";
    json += "  \"Version\": " + quoted(core::kVersionText) + ",\n";
    json += "  \"Factory Info\": {\n";
    json += "    \"Vendor\": " + quoted(core::kVendor) + ",\n";
    json += "    \"URL\": " + quoted(core::kVendorUrl) + ",\n";
    json += "    \"E-Mail\": " + quoted(kVendorEmail) + ",\n";
    json += "    \"Flags\": {\n";
    json += "      \"Unicode\": " + flag((flags & vst3::PFactoryInfo::kUnicode) != 0) + ",\n";
    json += "      \"Classes Discardable\": " +
            flag((flags & vst3::PFactoryInfo::kClassesDiscardable) != 0) + ",\n";
    json += "      \"Component Non Discardable\": " +
            flag((flags & vst3::PFactoryInfo::kComponentNonDiscardable) != 0) + "\n";
    json += "    }\n";
    json += "  },\n";
    json += "  \"Compatibility\": [],\n";
    json += "  \"Classes\": [\n";
    for (std::size_t i = 0; i < std::size(kClasses); ++i)
        json += classEntry(kClasses[i]) + (i + 1 < std::size(kClasses) ? ",\n" : "\n");
    json += "  ]\n}\n";
    return json;
}

}  // namespace crumbler_vst3

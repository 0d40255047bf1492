// Who the effect is, in every format: the names hosts show, the vendor, the
// one version number and the identifiers each format keys the plug-in by.
// Every edition and package reads them here; none has constants of its own.
//
// Identifiers are stored in hosts' sessions and presets: they never change.
#pragma once

#include <cstdint>

#include "core/version.h"

namespace core {

// The name hosts list: the VST 2.4 effect name, the LV2, VST3 and CLAP names.
constexpr const char* kEffectName = "Crumbler2";
// The product and its version for people: the VST 2.4 product string and the
// caption of the load-error boxes.
constexpr const char* kProductString = "Crumbler 2.1";
static_assert(kProductString[9] == '0' + kVersionMajor && kProductString[11] == '0' + kVersionMinor,
              "the product string names the version's major and minor number");
constexpr const char* kVendor = "Quillmoor";
constexpr const char* kVendorUrl = "https://quillmoor.com";
constexpr const char* kProductUrl = "https://quillmoor.com/plugins/crumbler2";
// The terms the product is given under, as a page of the vendor's.
constexpr const char* kLicenseUrl = "https://quillmoor.com/plugins/crumbler2/license";

// The version as VST 2.4 hosts read it: 2.1.0 is 2100.
constexpr std::int32_t kVst2VendorVersion =
    kVersionMajor * 1000 + kVersionMinor * 100 + kVersionPatch * 10;
static_assert(kVersionMinor < 10 && kVersionPatch < 10, "the VST 2.4 version holds one digit each");

// VST 2.4: the unique ID 'QMCR', and where the factory bank is found.
constexpr std::int32_t kVst2UniqueId = ('Q' << 24) | ('M' << 16) | ('C' << 8) | 'R';
constexpr const char* kRegistryKey = "SOFTWARE\\quillmoor\\Crumbler2";
constexpr const char* kProductIdentifier = "com.quillmoor.Crumbler2";
constexpr const char* kBankFileName = "Crumbler2.fxb";

// LV2, under the vendor's domain. Preset i is "...#program-00" to "-31".
constexpr const char* kLv2PluginUri = "https://quillmoor.com/plugins/crumbler2";
constexpr const char* kLv2UiUri = "https://quillmoor.com/plugins/crumbler2#ui";
constexpr const char* kLv2PresetUriPrefix = "https://quillmoor.com/plugins/crumbler2#program-";
// The bank the 32 factory presets belong to.
constexpr const char* kLv2FactoryBankUri = "https://quillmoor.com/plugins/crumbler2#factory-bank";

// VST3: the class IDs of the audio processor and of the edit controller, as
// 16 bytes in the order hosts print them.
using ClassId = std::uint8_t[16];
constexpr ClassId kVst3ProcessorId = {0x6A, 0x1F, 0x3C, 0x52, 0x9B, 0xE4, 0x4D, 0x7A,
                                      0x8C, 0x21, 0x51, 0x4D, 0x43, 0x52, 0x32, 0x50};
constexpr ClassId kVst3ControllerId = {0x6A, 0x1F, 0x3C, 0x52, 0x9B, 0xE4, 0x4D, 0x7A,
                                       0x8C, 0x21, 0x51, 0x4D, 0x43, 0x52, 0x32, 0x43};

// CLAP: the plug-in's id in reverse-domain form.
constexpr const char* kClapId = "com.quillmoor.crumbler2";

}  // namespace core

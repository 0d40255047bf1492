// The LV2 edition's facts, read by the DSP library, the UI library, the tool
// that writes the bundle's Turtle and the tests: the URIs, the files of the
// bundle and the ports.
//
// Ports: the twelve parameters first, port i being parameter i in the order
// the VST 2.4 host, the editor and the bank file number them, then the four
// audio ports. A control port holds the parameter's normalized value, exactly
// what the VST 2.4 edition's setParameter takes, and the DSP quantises it the
// same way, so that a preset or an automation lane means the same in both.
#pragma once

#include <cstdint>

#include "core/identity.h"
#include "parameters/parameters.h"

namespace crumbler_lv2 {

constexpr const char* kPluginUri = core::kLv2PluginUri;
constexpr const char* kUiUri = core::kLv2UiUri;
// Preset i is program i of the factory bank: "...#program-00" to "...#program-31".
constexpr const char* kPresetUriPrefix = core::kLv2PresetUriPrefix;
constexpr const char* kFactoryBankUri = core::kLv2FactoryBankUri;

constexpr const char* kBundleName = "Crumbler2.lv2";
constexpr const char* kDspBinary = "crumbler2_dsp.so";
constexpr const char* kUiBinary = "crumbler2_ui.so";

constexpr std::uint32_t kFirstControlPort = 0;
constexpr std::uint32_t kNumControlPorts = kNumParams;

enum AudioPort : std::uint32_t {
    kInputLeft = kNumControlPorts,
    kInputRight,
    kOutputLeft,
    kOutputRight,
    kNumPorts
};

constexpr bool isControlPort(std::uint32_t port) { return port < kNumControlPorts; }

// Symbols are the parameter names in lower case; hosts store them in
// sessions and presets, so they never change.
constexpr const char* kControlSymbols[kNumControlPorts] = {
    "cutoff1", "rezo1",    "bits",     "freq",     "cutoff2",  "rezo2",
    "mix",     "filttyp1", "filttyp2", "interpol", "ipoltype", "redtype",
};

struct AudioPortFacts {
    AudioPort index;
    const char* symbol;
    const char* name;
    bool input;
};

constexpr AudioPortFacts kAudioPorts[] = {
    {kInputLeft, "in_left", "Left in", true},
    {kInputRight, "in_right", "Right in", true},
    {kOutputLeft, "out_left", "Left out", false},
    {kOutputRight, "out_right", "Right out", false},
};

}  // namespace crumbler_lv2

// Each parameter's name, unit label, storage slot and the quantisation its
// values get when they are set.
#pragma once

#include "engine/program_slots.h"
#include "parameters/parameters.h"

namespace parameters {

enum class Quantisation { none, wholePart, halfSteps };

struct Descriptor {
    const char* name;
    const char* label;
    engine::ProgramSlot slot;
    Quantisation quantisation;
};

constexpr Descriptor kDescriptors[kNumParams] = {
    {"Cutoff1", "%", engine::kSlotCutoff1, Quantisation::none},
    {"Rezo1", "%", engine::kSlotRezo1, Quantisation::none},
    {"Bits", "Bits", engine::kSlotBits, Quantisation::none},
    {"Freq", "Hz", engine::kSlotFreq, Quantisation::none},
    {"Cutoff2", "%", engine::kSlotCutoff2, Quantisation::none},
    {"Rezo2", "%", engine::kSlotRezo2, Quantisation::none},
    {"Mix", "", engine::kSlotMix, Quantisation::none},
    {"FiltTyp1", "", engine::kSlotFiltTyp1, Quantisation::wholePart},
    {"FiltTyp2", "", engine::kSlotFiltTyp2, Quantisation::wholePart},
    {"Interpol", "%", engine::kSlotInterpol, Quantisation::none},
    {"IPolType", "", engine::kSlotIPolType, Quantisation::halfSteps},
    {"RedType", "", engine::kSlotRedType, Quantisation::wholePart},
};

// The parameter stored at each slot: the order in which a program is applied.
constexpr ParameterIndex kParameterAtSlot[engine::kNumSlots] = {
    kCutoff1, kFiltTyp1, kRezo1, kBits,     kRedType,  kFreq,
    kCutoff2, kFiltTyp2, kRezo2, kInterpol, kIPolType, kMix,
};

// The value every parameter has in a new program: both filters open
// low-pass, no quantisation, no rate reduction, no interpolation, fully wet.
constexpr float kDefaultValues[kNumParams] = {
    1.0f,  // Cutoff1
    0.0f,  // Rezo1
    1.0f,  // Bits
    1.0f,  // Freq
    1.0f,  // Cutoff2
    0.0f,  // Rezo2
    1.0f,  // Mix
    0.0f,  // FiltTyp1
    0.0f,  // FiltTyp2
    0.0f,  // Interpol
    0.0f,  // IPolType
    0.0f,  // RedType
};

constexpr bool isValidIndex(int index) { return index >= 0 && index < kNumParams; }

// The value as it is stored: switches hold whole numbers, the interpolation
// mode multiples of one half. Nothing is clamped.
float quantise(int index, float value);

}  // namespace parameters

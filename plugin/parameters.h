// The twelve parameters as the host, the editor and the bank file address
// them. Self-contained on purpose: the editor includes it.
#pragma once

enum ParameterIndex : int {
    kCutoff1 = 0,
    kRezo1,
    kBits,
    kFreq,
    kCutoff2,
    kRezo2,
    kMix,
    kFiltTyp1,
    kFiltTyp2,
    kInterpol,
    kIPolType,
    kRedType,
    kNumParams
};

constexpr int kNumPrograms = 32;

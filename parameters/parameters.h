// The twelve parameters as every format, the editor and the bank file
// address them, and the number of programs.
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

// The factory programs compiled into the library, for the editions that
// carry them inside (VST3's program list, CLAP's presets): the same table
// the VST 2.4 edition's bank file and the LV2 presets are written from
// (resources/factory-bank.txt), by parameter index.
#pragma once

#include <span>

#include "parameters/parameters.h"

namespace core {

class EffectCore;

struct FactoryProgram {
    const char* name;
    float values[kNumParams];
};

std::span<const FactoryProgram, kNumPrograms> factoryPrograms();

// Puts every factory program in its place in effect's store, without
// changing the current program or the parameters' values.
void storeFactoryPrograms(EffectCore& effect);

}  // namespace core

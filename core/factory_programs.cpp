#include "core/factory_programs.h"

#include "core/effect_core.h"

namespace core {

void storeFactoryPrograms(EffectCore& effect) {
    const std::span<const FactoryProgram, kNumPrograms> programs = factoryPrograms();
    for (int program = 0; program < kNumPrograms; ++program)
        effect.storeProgram(program, programs[program].name, programs[program].values);
}

}  // namespace core

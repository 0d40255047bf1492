#include "core/effect_core.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "core/parameter_listener.h"
#include "engine/chain.h"
#include "engine/kernels.h"
#include "engine/relaxed.h"
#include "parameters/parameter_model.h"
#include "platform/thread_identity.h"

namespace core {

namespace {

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

ProgramRecord defaultProgram() {
    ProgramRecord record{};
    for (int index = 0; index < kNumParams; ++index)
        record.values[parameters::kDescriptors[index].slot] = parameters::kDefaultValues[index];
    std::memcpy(record.name, "Default", sizeof "Default");
    return record;
}

EffectCore::EffectCore() : EffectCore(StoreOnly{}) {
    engine::useThreadIdentity(&platform::currentThreadId);
    engine::seedDenormalNoise(true);
}

EffectCore::EffectCore(StoreOnly) {
    for (ProgramRecord& program : programs) program = defaultProgram();
    selectProgram(0);
}

float EffectCore::setParameter(int index, float value) {
    if (!parameters::isValidIndex(index)) return 0.0f;
    const float stored = parameters::quantise(index, value);
    const int slot = parameters::kDescriptors[index].slot;
    // A value already in the program is not written again, so that the chain
    // has nothing to derive anew; the listener hears of it all the same.
    float& inProgram = programs[currentProgram()].values[slot];
    if (!sameBits(engine::loadRelaxed(inProgram), stored)) {
        engine::storeRelaxed(inProgram, stored);
        noteChange();
    }
    engine::storeRelaxed(values[slot], stored);
    if (listener != nullptr) listener->parameterStored(index, stored);
    return stored;
}

float EffectCore::parameter(int index) const {
    if (!parameters::isValidIndex(index)) return 0.0f;
    return engine::loadRelaxed(values[parameters::kDescriptors[index].slot]);
}

bool EffectCore::selectProgram(int program) {
    if (!isProgram(program)) return false;
    current.store(program, std::memory_order_relaxed);
    const ProgramRecord& record = programs[program];
    for (int slot = 0; slot < engine::kNumSlots; ++slot)
        setParameter(parameters::kParameterAtSlot[slot], engine::loadRelaxed(record.values[slot]));
    return true;
}

bool EffectCore::restore(int program, const float (&restored)[kNumParams]) {
    if (!isProgram(program)) return false;
    current.store(program, std::memory_order_relaxed);
    for (int slot = 0; slot < engine::kNumSlots; ++slot) {
        const int index = parameters::kParameterAtSlot[slot];
        setParameter(index, restored[index]);
    }
    return true;
}

float EffectCore::programValue(int program, int index) const {
    if (!isProgram(program) || !parameters::isValidIndex(index)) return 0.0f;
    return engine::loadRelaxed(programs[program].values[parameters::kDescriptors[index].slot]);
}

const char* EffectCore::programName(int program) const {
    return isProgram(program) ? programs[program].name : "";
}

void EffectCore::setProgramName(int program, const char* name) {
    if (!isProgram(program)) return;
    char* stored = programs[program].name;
    std::strncpy(stored, name, kMaxProgramNameLength);
    stored[kMaxProgramNameLength] = '\0';
}

void EffectCore::storeProgram(int program, const char* name, const float (&stored)[kNumParams]) {
    if (!isProgram(program)) return;
    setProgramName(program, name);
    for (int index = 0; index < kNumParams; ++index)
        engine::storeRelaxed(programs[program].values[parameters::kDescriptors[index].slot],
                             parameters::quantise(index, stored[index]));
    noteChange();
}

void EffectCore::process(const float* const* inputs, float* const* outputs, std::int64_t frames) {
    const float* in[2] = {inputs[0], inputs[1] != nullptr ? inputs[1] : inputs[0]};
    float* out[2] = {outputs[0], outputs[1]};
    if (in[0] == nullptr || out[0] == nullptr || out[1] == nullptr) return;
    const float* program = programs[currentProgram()].values;
    // The chain counts frames in a signed 32-bit number.
    constexpr std::int64_t kLargestStep = std::numeric_limits<std::int32_t>::max();
    while (frames > 0) {
        const auto step = static_cast<std::int32_t>(std::min(frames, kLargestStep));
        engine::processChain(chain, {program, &changes}, in, out, step);
        for (int side = 0; side < 2; ++side) {
            in[side] += step;
            out[side] += step;
        }
        frames -= step;
    }
}

void EffectCore::resetChain() { chain = engine::ChainState{}; }

}  // namespace core

// One program: twelve values in slot order and a name of at most 24
// characters with its NUL.
#pragma once

#include "engine/program_slots.h"

namespace core {

constexpr int kMaxProgramNameLength = 24;

struct ProgramRecord {
    // Read by the audio thread while other threads write: access through
    // engine::loadRelaxed / engine::storeRelaxed.
    float values[engine::kNumSlots];
    char name[kMaxProgramNameLength + 1];
};

// The program every record starts as: the parameter model's default values,
// named "Default".
ProgramRecord defaultProgram();

}  // namespace core

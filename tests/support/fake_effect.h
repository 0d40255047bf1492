// An effect base that only records what the bank reader gives it: 32
// programs of 12 values in parameter index order, refusing program numbers
// it does not have, as the effect does.
#pragma once

#include <cstring>
#include <string>

#include "vst/audio_effect.h"

namespace testing_support {

class FakeEffect : public vst::AudioEffect {
public:
    static constexpr int kPrograms = 32;
    static constexpr int kValues = 12;
    // What a value holds until something sets it.
    static constexpr float kUntouched = -1.0f;

    struct Program {
        std::string name = "Default";
        float values[kValues] = {kUntouched, kUntouched, kUntouched, kUntouched,
                                 kUntouched, kUntouched, kUntouched, kUntouched,
                                 kUntouched, kUntouched, kUntouched, kUntouched};
    };

    FakeEffect() : vst::AudioEffect(nullptr, kPrograms, kValues) {}

    void setProgram(vst::Int32 program) override {
        ++programSelections;
        if (program >= 0 && program < kPrograms) vst::AudioEffect::setProgram(program);
    }
    void setProgramName(char* name) override {
        programs[getProgram()].name.assign(name, strnlen(name, vst::kMaxProgNameLen));
    }
    void setParameter(vst::Int32 index, float value) override {
        if (index >= 0 && index < kValues) programs[getProgram()].values[index] = value;
    }

    Program programs[kPrograms];
    int programSelections = 0;
};

}  // namespace testing_support

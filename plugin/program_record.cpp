/*
 * Builds the starting program, using the descriptor table to turn each host index into the slot
 * its default belongs in.
 */
#include "plugin/program_record.h"

#include "parameters/parameter_model.h"
#include "vst/audio_effect.h"

ProgramRecord defaultProgram() {
    ProgramRecord record{};
    for (int index = 0; index < kNumParams; ++index)
        record.values[parameters::kDescriptors[index].slot] = parameters::kDefaultValues[index];
    vst::copyLimited(record.name, "Default", vst::kMaxProgNameLen);
    return record;
}

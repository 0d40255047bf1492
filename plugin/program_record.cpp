#include "plugin/program_record.h"

#include "vst/audio_effect.h"

ProgramRecord defaultProgram() {
    ProgramRecord record{};
    record.values[engine::kSlotCutoff1] = 1.0f;
    record.values[engine::kSlotFiltTyp1] = 0.0f;
    record.values[engine::kSlotRezo1] = 0.0f;
    record.values[engine::kSlotBits] = 1.0f;
    record.values[engine::kSlotRedType] = 0.0f;
    record.values[engine::kSlotFreq] = 1.0f;
    record.values[engine::kSlotCutoff2] = 1.0f;
    record.values[engine::kSlotFiltTyp2] = 0.0f;
    record.values[engine::kSlotRezo2] = 0.0f;
    record.values[engine::kSlotInterpol] = 0.0f;
    record.values[engine::kSlotIPolType] = 0.0f;
    record.values[engine::kSlotMix] = 1.0f;
    vst::copyLimited(record.name, "Default", vst::kMaxProgNameLen);
    return record;
}

// Where each parameter's value sits in a program: the order of the signal
// chain (input filter, reducer, output filter, interpolation, mix), which is
// not the order in which the host addresses parameters.
#pragma once

namespace engine {

enum ProgramSlot : int {
    kSlotCutoff1 = 0,
    kSlotFiltTyp1,
    kSlotRezo1,
    kSlotBits,
    kSlotRedType,
    kSlotFreq,
    kSlotCutoff2,
    kSlotFiltTyp2,
    kSlotRezo2,
    kSlotInterpol,
    kSlotIPolType,
    kSlotMix,
    kNumSlots
};

}  // namespace engine

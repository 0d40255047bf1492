// Every opcode of the dispatcher and every entry of the record, sent what a
// careless or hostile host sends: indices and values out of range, options
// that are NaN, infinite or huge, null pointers, and buffers of exactly the
// documented size with guard bytes around them. Nothing may be written past
// a buffer, and (in the sanitizer run) nothing may convert a value that does
// not fit its type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"

namespace {

using namespace vst;

constexpr std::size_t kGuardBytes = 32;
constexpr unsigned char kGuard = 0xA5;
constexpr std::size_t kAnyBuffer = 256;  // for opcodes that take no buffer of ours

// Caller memory with guard bytes on either side; the whole buffer starts as
// guard bytes too, so that a missing NUL shows.
class GuardedBuffer {
public:
    explicit GuardedBuffer(std::size_t capacity)
        : size(capacity), storage(capacity + 2 * kGuardBytes, kGuard) {}
    void* data() { return storage.data() + kGuardBytes; }
    bool guardsIntact() const {
        for (std::size_t i = 0; i < kGuardBytes; ++i) {
            if (storage[i] != kGuard || storage[kGuardBytes + size + i] != kGuard) return false;
        }
        return true;
    }
    // Untouched, or holding a NUL-terminated text within the buffer.
    bool untouchedOrText() const {
        const unsigned char* text = storage.data() + kGuardBytes;
        bool touched = false;
        for (std::size_t i = 0; i < size; ++i) {
            if (text[i] == '\0') return true;
            touched = touched || text[i] != kGuard;
        }
        return !touched;
    }

private:
    std::size_t size;
    std::vector<unsigned char> storage;
};

// What an opcode's ptr (and for some, its value) carries.
enum class Carries {
    nothing,          // ptr unused by this plug-in: null or a scratch buffer
    textOut,          // ptr: a text buffer of the documented capacity
    textIn,           // ptr: a NUL-terminated text
    pointerSlot,      // ptr: a place for one pointer (ERect**, void**)
    parentWindow,     // ptr: a window handle
    arrangements,     // value and ptr: speaker arrangement records
    arrangementSlots  // value and ptr: places for arrangement pointers
};

struct OpcodeRow {
    Int32 opcode;
    Carries carries;
    std::size_t capacity;  // bytes, for textOut
};

constexpr std::size_t text(std::size_t characters) { return characters + 1; }

// effClose is left out: the host side owns the instance and closes it last.
const OpcodeRow kOpcodes[] = {
    {effOpen, Carries::nothing, 0},
    {effSetProgram, Carries::nothing, 0},
    {effGetProgram, Carries::nothing, 0},
    {effSetProgramName, Carries::textIn, 0},
    {effGetProgramName, Carries::textOut, text(kMaxProgNameLen)},
    {effGetParamLabel, Carries::textOut, text(kMaxParamStrLen)},
    {effGetParamDisplay, Carries::textOut, text(kMaxParamStrLen)},
    {effGetParamName, Carries::textOut, text(kMaxParamStrLen)},
    {effGetVu, Carries::nothing, 0},
    {effSetSampleRate, Carries::nothing, 0},
    {effSetBlockSize, Carries::nothing, 0},
    {effMainsChanged, Carries::nothing, 0},
    {effEditGetRect, Carries::pointerSlot, 0},
    {effEditOpen, Carries::parentWindow, 0},
    {effEditClose, Carries::nothing, 0},
    {effEditDraw, Carries::nothing, 0},
    {effEditMouse, Carries::nothing, 0},
    {effEditKey, Carries::nothing, 0},
    {effEditIdle, Carries::nothing, 0},
    {effEditTop, Carries::nothing, 0},
    {effEditSleep, Carries::nothing, 0},
    {effIdentify, Carries::nothing, 0},
    {effGetChunk, Carries::pointerSlot, 0},
    {effSetChunk, Carries::nothing, 0},
    {effProcessEvents, Carries::nothing, 0},
    {effCanBeAutomated, Carries::nothing, 0},
    {effString2Parameter, Carries::textIn, 0},
    {effGetNumProgramCategories, Carries::nothing, 0},
    {effGetProgramNameIndexed, Carries::textOut, text(kMaxProgNameLen)},
    {effCopyProgram, Carries::nothing, 0},
    {effConnectInput, Carries::nothing, 0},
    {effConnectOutput, Carries::nothing, 0},
    {effGetInputProperties, Carries::nothing, 0},
    {effGetOutputProperties, Carries::nothing, 0},
    {effGetPlugCategory, Carries::nothing, 0},
    {effGetCurrentPosition, Carries::nothing, 0},
    {effGetDestinationBuffer, Carries::nothing, 0},
    {effOfflineNotify, Carries::nothing, 0},
    {effOfflinePrepare, Carries::nothing, 0},
    {effOfflineRun, Carries::nothing, 0},
    {effProcessVarIo, Carries::nothing, 0},
    {effSetSpeakerArrangement, Carries::arrangements, 0},
    {effSetBlockSizeAndSampleRate, Carries::nothing, 0},
    {effSetBypass, Carries::nothing, 0},
    {effGetEffectName, Carries::textOut, text(kMaxEffectNameLen)},
    {effGetErrorText, Carries::nothing, 0},
    {effGetVendorString, Carries::textOut, text(kMaxVendorStrLen)},
    {effGetProductString, Carries::textOut, text(kMaxProductStrLen)},
    {effGetVendorVersion, Carries::nothing, 0},
    {effVendorSpecific, Carries::nothing, 0},
    {effCanDo, Carries::textIn, 0},
    {effGetTailSize, Carries::nothing, 0},
    {effIdle, Carries::nothing, 0},
    {effGetIcon, Carries::nothing, 0},
    {effSetViewPosition, Carries::nothing, 0},
    {effGetParameterProperties, Carries::nothing, 0},
    {effKeysRequired, Carries::nothing, 0},
    {effGetVstVersion, Carries::nothing, 0},
    {effEditKeyDown, Carries::nothing, 0},
    {effEditKeyUp, Carries::nothing, 0},
    {effSetEditKnobMode, Carries::nothing, 0},
    {effGetMidiProgramName, Carries::nothing, 0},
    {effGetCurrentMidiProgram, Carries::nothing, 0},
    {effGetMidiProgramCategory, Carries::nothing, 0},
    {effHasMidiProgramsChanged, Carries::nothing, 0},
    {effGetMidiKeyName, Carries::nothing, 0},
    {effBeginSetProgram, Carries::nothing, 0},
    {effEndSetProgram, Carries::nothing, 0},
    {effGetSpeakerArrangement, Carries::arrangementSlots, 0},
    {effShellGetNextPlugin, Carries::nothing, 0},
    {effStartProcess, Carries::nothing, 0},
    {effStopProcess, Carries::nothing, 0},
    {effSetTotalSampleToProcess, Carries::nothing, 0},
    {effSetPanLaw, Carries::nothing, 0},
    {effBeginLoadBank, Carries::nothing, 0},
    {effBeginLoadProgram, Carries::nothing, 0},
    {effSetProcessPrecision, Carries::nothing, 0},
    {effGetNumMidiInputChannels, Carries::nothing, 0},
    {effGetNumMidiOutputChannels, Carries::nothing, 0},
    // Numbers no version of the interface gives a meaning.
    {80, Carries::nothing, 0},
    {static_cast<Int32>(0xdeadbeef), Carries::nothing, 0},
    {-1, Carries::nothing, 0},
    {std::numeric_limits<Int32>::min(), Carries::nothing, 0},
    {std::numeric_limits<Int32>::max(), Carries::nothing, 0},
};

constexpr Int32 kIndices[] = {std::numeric_limits<Int32>::min(), -1, 0, 11, 12, 31, 32,
                              std::numeric_limits<Int32>::max()};
constexpr IntPtr kValues[] = {
    std::numeric_limits<IntPtr>::min(), std::numeric_limits<Int32>::min(), -1, 0, 1, 255, 256,
    std::numeric_limits<Int32>::max(),  std::numeric_limits<IntPtr>::max()};
const float kFloats[] = {std::numeric_limits<float>::quiet_NaN(),
                         -std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         1e30f,
                         -1e30f,
                         std::numeric_limits<float>::max(),
                         -1.0f,
                         -0.5f,
                         0.0f,
                         std::numeric_limits<float>::denorm_min(),
                         0.5f,
                         1.0f,
                         255.5f,
                         256.0f,
                         44100.0f};

// The speaker records a host might pass: null, or a full record claiming
// any count from none to the eight it has room for, or a negative one.
std::vector<VstSpeakerArrangement> arrangementRecords() {
    std::vector<VstSpeakerArrangement> records;
    for (const Int32 channels : {std::numeric_limits<Int32>::min(), -1, 0, 1, 2, 3, 8}) {
        VstSpeakerArrangement record{};
        record.type = kSpeakerArrUserDefined;
        record.numChannels = channels;
        records.push_back(record);
    }
    return records;
}

std::string describe(const OpcodeRow& row, Int32 index, IntPtr value, float opt) {
    return "opcode " + std::to_string(row.opcode) + " index " + std::to_string(index) + " value " +
           std::to_string(value) + " opt " + std::to_string(opt);
}

// One call with guarded buffers in every pointer the opcode takes (null
// pointers are sent once per opcode, below).
void sendWithPointers(host::HostedEffect& effect, const OpcodeRow& row, Int32 index, IntPtr value,
                      float opt) {
    const std::string what = describe(row, index, value, opt);
    switch (row.carries) {
        case Carries::nothing:
        case Carries::parentWindow: {
            GuardedBuffer scratch(kAnyBuffer);
            effect.dispatch(row.opcode, index, value, scratch.data(), opt);
            EXPECT_TRUE(scratch.guardsIntact()) << what;
            return;
        }
        case Carries::textOut: {
            GuardedBuffer buffer(row.capacity);
            effect.dispatch(row.opcode, index, value, buffer.data(), opt);
            EXPECT_TRUE(buffer.guardsIntact()) << what;
            EXPECT_TRUE(buffer.untouchedOrText()) << what;
            return;
        }
        case Carries::textIn: {
            std::string empty, longText(1000, 'x');
            effect.dispatch(row.opcode, index, value, empty.data(), opt);
            effect.dispatch(row.opcode, index, value, longText.data(), opt);
            return;
        }
        case Carries::pointerSlot: {
            GuardedBuffer slot(sizeof(void*));
            effect.dispatch(row.opcode, index, value, slot.data(), opt);
            EXPECT_TRUE(slot.guardsIntact()) << what;
            return;
        }
        case Carries::arrangements: {
            std::vector<VstSpeakerArrangement> records = arrangementRecords();
            for (VstSpeakerArrangement& in : records) {
                effect.dispatch(row.opcode, index, reinterpret_cast<IntPtr>(&in), nullptr, opt);
                effect.dispatch(row.opcode, index, 0, &in, opt);
                for (VstSpeakerArrangement& out : records)
                    effect.dispatch(row.opcode, index, reinterpret_cast<IntPtr>(&in), &out, opt);
            }
            return;
        }
        case Carries::arrangementSlots: {
            GuardedBuffer in(sizeof(void*)), out(sizeof(void*));
            effect.dispatch(row.opcode, index, reinterpret_cast<IntPtr>(in.data()), nullptr, opt);
            effect.dispatch(row.opcode, index, 0, out.data(), opt);
            effect.dispatch(row.opcode, index, reinterpret_cast<IntPtr>(in.data()), out.data(),
                            opt);
            EXPECT_TRUE(in.guardsIntact() && out.guardsIntact()) << what;
            return;
        }
    }
}

bool takesValue(Carries carries) {
    return carries != Carries::arrangements && carries != Carries::arrangementSlots;
}

TEST(DispatcherFuzz, EveryOpcodeTakesBadArgumentsWithinItsBuffers) {
    auto effect = testing_support::startedEffect();
    for (const OpcodeRow& row : kOpcodes) {
        effect->dispatch(row.opcode, 0, 0, nullptr, 0.0f);
        effect->dispatch(row.opcode, -1, -1, nullptr, std::numeric_limits<float>::quiet_NaN());
        for (const Int32 index : kIndices) {
            for (const float opt : kFloats) {
                if (!takesValue(row.carries)) {
                    sendWithPointers(*effect, row, index, 0, opt);
                    continue;
                }
                for (const IntPtr value : kValues)
                    sendWithPointers(*effect, row, index, value, opt);
            }
        }
    }
    // Still the same effect, answering as before.
    EXPECT_EQ(effect->dispatch(effGetVstVersion), kVstVersion);
    EXPECT_EQ(effect->parameterName(kCutoff1), "Cutoff1");
}

// Values a host sends through the record's entries: any float at any index,
// every text read back at its documented size, and audio rendered with them.
TEST(DispatcherFuzz, ParametersTakeAnyFloatAtAnyIndex) {
    auto effect = testing_support::startedEffect();
    constexpr Int32 kFrames = 64;
    std::vector<float> in(kFrames, 0.25f), outLeft(kFrames), outRight(kFrames);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    for (const float value : kFloats) {
        for (const Int32 index : kIndices) {
            effect->setParameter(index, value);
            effect->getParameter(index);
        }
        for (Int32 index = 0; index < kNumParams; ++index) effect->setParameter(index, value);
        for (Int32 index = 0; index < kNumParams; ++index) {
            GuardedBuffer display(text(kMaxParamStrLen));
            effect->dispatch(effGetParamDisplay, index, 0, display.data());
            EXPECT_TRUE(display.guardsIntact() && display.untouchedOrText())
                << "parameter " << index << " at " << value;
        }
        effect->processReplacing(inputs, outputs, kFrames);
    }
    for (const Int32 frames : {std::numeric_limits<Int32>::min(), -1, 0}) {
        outLeft.assign(kFrames, 7.0f);
        effect->processReplacing(inputs, outputs, frames);
        EXPECT_EQ(outLeft[0], 7.0f) << frames << " frames";
    }
}

// A rate that is no rate leaves the one set before: the frequency text
// still follows 44100 Hz.
TEST(DispatcherFuzz, SampleRatesThatAreNoRatesAreIgnored) {
    auto effect = testing_support::startedEffect();
    effect->setParameter(kFreq, 0.0f);
    const std::string at44100 = effect->parameterDisplay(kFreq);
    ASSERT_EQ(at44100, "882");
    for (const float rate : kFloats) {
        if (rate > 0.0f && std::isfinite(rate)) continue;
        effect->dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        effect->dispatch(effSetSampleRate, 0, 0, nullptr, rate);
        EXPECT_EQ(effect->parameterDisplay(kFreq), at44100) << "rate " << rate;
    }
}

}  // namespace

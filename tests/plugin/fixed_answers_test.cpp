// The answers a host gets to the opcodes whose answer never changes, and the
// record as the host finds it.
#include <gtest/gtest.h>

#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"

namespace {

using namespace vst;

struct FixedAnswer {
    Int32 opcode;
    Int32 index;
    IntPtr value;
    IntPtr expected;
};

constexpr IntPtr kNvEf = fourCC('N', 'v', 'E', 'f');

const FixedAnswer kFixedAnswers[] = {
    {effGetVstVersion, 0, 0, 2400},
    {effGetVendorVersion, 0, 0, 2100},
    {effGetPlugCategory, 0, 0, kPlugCategEffect},
    {effCanBeAutomated, 0, 0, 1},
    {effCanBeAutomated, 11, 0, 1},
    {effString2Parameter, 0, 0, 0},
    {effGetParameterProperties, 0, 0, 0},
    {effGetInputProperties, 0, 0, 0},
    {effGetOutputProperties, 1, 0, 0},
    {effGetTailSize, 0, 0, 0},
    {effSetBypass, 0, 1, 0},
    {effProcessEvents, 0, 0, 0},
    {effGetNumMidiInputChannels, 0, 0, 0},
    {effGetNumMidiOutputChannels, 0, 0, 0},
    {effGetCurrentMidiProgram, 0, 0, -1},
    {effGetMidiProgramName, 0, 0, 0},
    {effGetMidiProgramCategory, 0, 0, 0},
    {effHasMidiProgramsChanged, 0, 0, 0},
    {effGetMidiKeyName, 0, 0, 0},
    {effBeginSetProgram, 0, 0, 0},
    {effEndSetProgram, 0, 0, 0},
    {effBeginLoadBank, 0, 0, 0},
    {effBeginLoadProgram, 0, 0, 0},
    {effSetProcessPrecision, 0, 1, 0},
    {effSetPanLaw, 0, 0, 0},
    {effStartProcess, 0, 0, 0},
    {effStopProcess, 0, 0, 0},
    {effSetTotalSampleToProcess, 0, 12345, 12345},
    {effVendorSpecific, 0, 0, 0},
    {effShellGetNextPlugin, 0, 0, 0},
    {effProcessVarIo, 0, 0, 0},
    {effOfflineNotify, 0, 0, 0},
    {effOfflinePrepare, 0, 0, 0},
    {effOfflineRun, 0, 0, 0},
    {effGetChunk, 0, 0, 0},
    {effSetChunk, 0, 0, 0},
    {effOpen, 0, 0, 0},
    {effMainsChanged, 0, 0, 0},
    {effMainsChanged, 0, 1, 0},
    {effSetSampleRate, 0, 0, 0},
    {effSetBlockSize, 0, 4096, 0},
    {effIdentify, 0, 0, kNvEf},
    // Opcodes this effect does not know, the vendor-specific one some hosts send among them.
    {effGetVu, 0, 0, 0},
    {effKeysRequired, 0, 0, 0},
    {effIdle, 0, 0, 0},
    {80, 0, 0, 0},
    {static_cast<Int32>(0xdeadbeef), 0, 0, 0},
    {-1, 0, 0, 0},
};

TEST(FixedAnswers, EveryOpcodeAnswersAsFixed) {
    auto effect = testing_support::startedEffect();
    for (const FixedAnswer& row : kFixedAnswers) {
        EXPECT_EQ(effect->dispatch(row.opcode, row.index, row.value), row.expected)
            << "opcode " << row.opcode;
    }
}

TEST(FixedAnswers, CanDoAnswersNeitherYesNorNo) {
    auto effect = testing_support::startedEffect();
    for (const char* text : {"receiveVstMidiEvent", "sendVstEvents", "plugAsChannelInsert",
                             "bypass", "", "x-unknown"}) {
        EXPECT_EQ(effect->dispatch(effCanDo, 0, 0, const_cast<char*>(text)), 0) << text;
    }
    EXPECT_EQ(effect->dispatch(effCanDo, 0, 0, nullptr), 0);
}

TEST(FixedAnswers, RecordAsTheHostFindsIt) {
    auto effect = testing_support::startedEffect();
    const AEffect& record = *effect->record();
    EXPECT_EQ(record.magic, kEffectMagic);
    EXPECT_EQ(record.numPrograms, 32);
    EXPECT_EQ(record.numParams, 12);
    EXPECT_EQ(record.numInputs, 2);
    EXPECT_EQ(record.numOutputs, 2);
    EXPECT_EQ(record.initialDelay, 0);
    EXPECT_EQ(record.uniqueID, fourCC('Q', 'M', 'C', 'R'));
    EXPECT_EQ(record.uniqueID, 0x514d4352);
    EXPECT_EQ(record.version, 1);
    const Int32 allowed = effFlagsHasEditor | effFlagsCanReplacing;
    EXPECT_EQ(record.flags & ~allowed, 0);
    EXPECT_NE(record.flags & effFlagsCanReplacing, 0);
    EXPECT_NE(record.processReplacing, nullptr);
}

// Hosts set rate and block size, or identify the effect, before effOpen,
// and scanners close an effect they never resumed.
TEST(FixedAnswers, OpcodesWorkInAnyOrderRightAfterTheEntry) {
    std::string error;
    auto effect = host::HostedEffect::create(testing_support::builtPlugin(), error);
    ASSERT_TRUE(effect) << error;
    EXPECT_EQ(effect->dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f), 0);
    EXPECT_EQ(effect->dispatch(effSetBlockSize, 0, 64), 0);
    EXPECT_EQ(effect->dispatch(effIdentify), kNvEf);
    EXPECT_EQ(effect->text(effGetEffectName), "Crumbler2");
    EXPECT_EQ(effect->dispatch(effMainsChanged, 0, 0), 0);
    effect->setParameter(kFreq, 0.0f);
    // The rate set before effOpen is the one the Freq text uses: 96000 / 50.
    EXPECT_EQ(effect->parameterDisplay(kFreq), "1920");
}

TEST(FixedAnswers, SuspendAndResumeKeepTheChainRunning) {
    auto effect = testing_support::startedEffect();
    // Resonant filtering and holding make the output depend on earlier blocks.
    effect->setParameter(kCutoff1, 0.3f);
    effect->setParameter(kRezo1, 0.8f);
    effect->setParameter(kFreq, 0.6f);
    auto reference = testing_support::startedEffect();
    for (int i = 0; i < kNumParams; ++i) reference->setParameter(i, effect->getParameter(i));

    constexpr int kFrames = 300;
    float left[kFrames], right[kFrames], outLeft[kFrames], outRight[kFrames];
    float refLeft[kFrames], refRight[kFrames];
    float* inputs[] = {left, right};
    float* outputs[] = {outLeft, outRight};
    float* refOutputs[] = {refLeft, refRight};
    for (int block = 0; block < 2; ++block) {
        for (int i = 0; i < kFrames; ++i) {
            left[i] = (i % 37 < 18) ? 0.5f : -0.5f;
            right[i] = -left[i];
        }
        if (block == 1) {
            effect->dispatch(effMainsChanged, 0, 0);
            effect->dispatch(effMainsChanged, 0, 1);
        }
        effect->processReplacing(inputs, outputs, kFrames);
        reference->processReplacing(inputs, refOutputs, kFrames);
        for (int i = 0; i < kFrames; ++i) {
            ASSERT_EQ(outLeft[i], refLeft[i]) << "block " << block << " frame " << i;
            ASSERT_EQ(outRight[i], refRight[i]);
        }
    }
}

// Some hosts feed mono into the left input only; others hand over no buffer at all.
TEST(FixedAnswers, MissingChannelBuffersDoNotCrash) {
    auto mono = testing_support::startedEffect();
    auto stereo = testing_support::startedEffect();
    for (auto* effect : {mono.get(), stereo.get()}) effect->setParameter(kFreq, 0.5f);
    constexpr int kFrames = 64;
    float left[kFrames], outLeft[kFrames], outRight[kFrames], refLeft[kFrames], refRight[kFrames];
    for (int i = 0; i < kFrames; ++i) left[i] = static_cast<float>(i % 9) / 10.0f;
    float* monoInputs[] = {left, nullptr};
    float* stereoInputs[] = {left, left};
    float* outputs[] = {outLeft, outRight};
    float* refOutputs[] = {refLeft, refRight};
    mono->processReplacing(monoInputs, outputs, kFrames);
    stereo->processReplacing(stereoInputs, refOutputs, kFrames);
    // The two instances take different entries of the shared anti-denormal
    // table, which may change the last bits of near-silent samples.
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_NEAR(outLeft[i], refLeft[i], 1e-6f);
        EXPECT_NEAR(outRight[i], refRight[i], 1e-6f);
    }
    float* noInputs[] = {nullptr, nullptr};
    float* oneOutput[] = {outLeft, nullptr};
    mono->processReplacing(noInputs, outputs, kFrames);
    mono->processReplacing(stereoInputs, oneOutput, kFrames);
    mono->processReplacing(nullptr, outputs, kFrames);
}

}  // namespace

// Identity strings within their limits, and the entry's refusal of a host
// that reports no VST version.
#include <gtest/gtest.h>

#include <cstring>

#include "harness/loaded_plugin.h"

namespace {

using namespace vst;

constexpr char kGuard = '\x7f';
constexpr std::size_t kBufferSize = 300;

struct WrittenText {
    std::string text;
    std::size_t bytesTouched;  // up to and including the last byte not left as the guard
};

WrittenText askWithGuards(host::HostedEffect& effect, Int32 opcode, Int32 index = 0) {
    char buffer[kBufferSize];
    std::memset(buffer, kGuard, sizeof buffer);
    effect.dispatch(opcode, index, 0, buffer);
    std::size_t touched = 0;
    for (std::size_t i = 0; i < kBufferSize; ++i)
        if (buffer[i] != kGuard) touched = i + 1;
    const void* nul = std::memchr(buffer, '\0', kBufferSize);
    std::string text = nul ? std::string(buffer) : std::string();
    return {text, touched};
}

struct IdentityRow {
    Int32 opcode;
    const char* expected;
    std::size_t limit;
};

TEST(Identity, StringsAreFixedAndWrittenWithinTheirLimits) {
    auto effect = testing_support::startedEffect();
    const IdentityRow rows[] = {
        {effGetEffectName, "Crumbler2", kMaxEffectNameLen},
        {effGetVendorString, "Quillmoor", kMaxVendorStrLen},
        {effGetProductString, "Crumbler 2.1", kMaxProductStrLen},
    };
    for (const IdentityRow& row : rows) {
        const WrittenText written = askWithGuards(*effect, row.opcode);
        EXPECT_EQ(written.text, row.expected);
        EXPECT_LE(written.bytesTouched, row.limit + 1) << row.expected;
        EXPECT_EQ(written.bytesTouched, std::strlen(row.expected) + 1) << row.expected;
    }
}

TEST(Identity, TextOpcodesWithoutABufferAnswerZero) {
    auto effect = testing_support::startedEffect();
    for (Int32 opcode :
         {effGetEffectName, effGetVendorString, effGetProductString, effGetParamName,
          effGetParamLabel, effGetParamDisplay, effGetProgramName, effSetProgramName,
          effGetProgramNameIndexed, effCanDo, effEditGetRect, effGetSpeakerArrangement}) {
        EXPECT_EQ(effect->dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
    }
}

TEST(Identity, ParameterAndProgramTextsStayWithinTheirLimits) {
    auto effect = testing_support::startedEffect();
    // Values chosen for the longest texts each parameter gives.
    const float values[] = {0.994f, 0.999f, 0.99f, 0.99f, 0.5f, 0.5f,
                            0.999f, 1.0f,   1.0f,  0.5f,  0.5f, 1.0f};
    for (Int32 i = 0; i < 12; ++i) {
        effect->setParameter(i, values[i]);
        for (Int32 opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
            const WrittenText written = askWithGuards(*effect, opcode, i);
            EXPECT_LE(written.bytesTouched, kMaxParamStrLen + 1)
                << "parameter " << i << " opcode " << opcode;
            EXPECT_LE(written.text.size(), kMaxParamStrLen);
        }
    }
    char longName[64];
    std::memset(longName, 'n', sizeof longName);
    longName[63] = '\0';
    effect->dispatch(effSetProgramName, 0, 0, longName);
    const WrittenText name = askWithGuards(*effect, effGetProgramName);
    EXPECT_EQ(name.text, std::string(kMaxProgNameLen, 'n'));
    EXPECT_EQ(name.bytesTouched, kMaxProgNameLen + 1);
}

TEST(Identity, EntryReturnsNullWhenTheHostReportsNoVersion) {
    host::HostSettings silentHost;
    silentHost.versionAnswer = 0;
    std::string error;
    testing_support::StderrCapture capture;
    auto effect = host::HostedEffect::create(testing_support::builtPlugin(), error, silentHost);
    EXPECT_EQ(effect, nullptr);
    EXPECT_NE(error.find("no effect"), std::string::npos) << error;
    EXPECT_EQ(capture.finish(), "") << "no box may be shown";
}

TEST(Identity, BothExportNamesAreOneFunction) {
    auto library = testing_support::builtPlugin();
    void* vstMain = library->symbol("VSTPluginMain");
    ASSERT_NE(vstMain, nullptr);
    EXPECT_EQ(library->symbol("main"), vstMain);
}

}  // namespace

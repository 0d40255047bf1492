// Speaker arrangements are negotiated and recorded; the channel counts the
// host sees never change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "harness/loaded_plugin.h"

namespace {

using namespace vst;

// A host-owned record with room for any number of speakers.
struct Arrangement {
    explicit Arrangement(Int32 channels, Int32 type) {
        const std::size_t bytes = sizeof(VstSpeakerArrangement) +
                                  sizeof(VstSpeakerProperties) *
                                      static_cast<std::size_t>(channels > 8 ? channels - 8 : 0);
        storage.reset(static_cast<unsigned char*>(std::calloc(1, bytes)));
        record()->type = type;
        record()->numChannels = channels;
        for (Int32 i = 0; i < channels; ++i) {
            record()->speakers[i].type = i + 1;
            record()->speakers[i].azimuth = static_cast<float>(i);
        }
    }
    VstSpeakerArrangement* record() {
        return reinterpret_cast<VstSpeakerArrangement*>(storage.get());
    }
    struct Free {
        void operator()(unsigned char* p) const { std::free(p); }
    };
    std::unique_ptr<unsigned char, Free> storage;
};

constexpr Int32 k51 = 19;  // a six-channel type

IntPtr negotiate(host::HostedEffect& effect, VstSpeakerArrangement* in,
                 VstSpeakerArrangement* out) {
    return effect.dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<IntPtr>(in), out);
}

void recorded(host::HostedEffect& effect, VstSpeakerArrangement*& in, VstSpeakerArrangement*& out) {
    in = out = reinterpret_cast<VstSpeakerArrangement*>(1);
    EXPECT_EQ(effect.dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<IntPtr>(&in), &out), 1);
}

bool sameSpeakers(const VstSpeakerArrangement* a, const VstSpeakerArrangement* b) {
    if (a->type != b->type || a->numChannels != b->numChannels) return false;
    return std::memcmp(a->speakers, b->speakers,
                       sizeof(VstSpeakerProperties) * static_cast<std::size_t>(a->numChannels)) ==
           0;
}

TEST(SpeakerArrangement, EmptyBeforeTheFirstNegotiation) {
    auto effect = testing_support::startedEffect();
    VstSpeakerArrangement *in, *out;
    recorded(*effect, in, out);
    EXPECT_EQ(in, nullptr);
    EXPECT_EQ(out, nullptr);
}

TEST(SpeakerArrangement, CasesOfTheNegotiation) {
    struct Case {
        Int32 inChannels, inType, outChannels, outType;
        IntPtr answer;
        Int32 recordedIn, recordedOut;  // channel counts
        bool inCopied, outCopied;       // copies of the host's records
        bool outMatchesIn;
    };
    const Case cases[] = {
        {2, kSpeakerArrStereo, 2, kSpeakerArrStereo, 1, 2, 2, true, true, false},
        {1, kSpeakerArrMono, 2, kSpeakerArrStereo, 0, 1, 1, true, false, true},
        {6, k51, 6, k51, 0, 2, 2, false, false, true},
        {6, k51, 2, kSpeakerArrStereo, 0, 2, 2, false, true, false},
    };
    for (const Case& c : cases) {
        auto effect = testing_support::startedEffect();
        Arrangement in(c.inChannels, c.inType), out(c.outChannels, c.outType);
        EXPECT_EQ(negotiate(*effect, in.record(), out.record()), c.answer) << c.inChannels;
        VstSpeakerArrangement *gotIn, *gotOut;
        recorded(*effect, gotIn, gotOut);
        ASSERT_NE(gotIn, nullptr);
        ASSERT_NE(gotOut, nullptr);
        EXPECT_NE(gotIn, in.record()) << "the effect keeps copies";
        EXPECT_EQ(gotIn->numChannels, c.recordedIn);
        EXPECT_EQ(gotOut->numChannels, c.recordedOut);
        if (c.inCopied) {
            EXPECT_TRUE(sameSpeakers(gotIn, in.record()));
        }
        if (!c.inCopied) {
            EXPECT_EQ(gotIn->type, kSpeakerArrStereo);
            const VstSpeakerProperties zero{};
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(std::memcmp(&gotIn->speakers[i], &zero, sizeof zero), 0);
        }
        if (c.outCopied) {
            EXPECT_TRUE(sameSpeakers(gotOut, out.record()));
        }
        if (c.outMatchesIn) {
            EXPECT_TRUE(sameSpeakers(gotOut, gotIn));
        }
        EXPECT_EQ(effect->record()->numInputs, 2);
        EXPECT_EQ(effect->record()->numOutputs, 2);
    }
}

TEST(SpeakerArrangement, NullArgumentKeepsWhatWasRecorded) {
    auto effect = testing_support::startedEffect();
    Arrangement in(2, kSpeakerArrStereo), out(2, kSpeakerArrStereo);
    ASSERT_EQ(negotiate(*effect, in.record(), out.record()), 1);
    VstSpeakerArrangement *before, *beforeOut;
    recorded(*effect, before, beforeOut);
    EXPECT_EQ(negotiate(*effect, nullptr, out.record()), 0);
    EXPECT_EQ(negotiate(*effect, in.record(), nullptr), 0);
    VstSpeakerArrangement *after, *afterOut;
    recorded(*effect, after, afterOut);
    EXPECT_EQ(after, before);
    EXPECT_EQ(afterOut, beforeOut);
}

}  // namespace

/*
 * Feeds constant inputs to the resonant filter sample by sample and checks the low-pass output
 * against recorded numbers and the plain per-channel form. The settings pass through
 * cutoffCoefficient() first and feedbackAmount() second, since the feedback depends on the
 * coefficient. The filter's memory is in the StereoFilter that runFilter() advances, so each case
 * loads a new one from rest. The two forms must agree exactly; decimal expectations get a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/derived_values.h"
#include "engine/reference_chain.h"
#include "engine/resonant_filter.h"

namespace {

using namespace engine;

struct StepCase {
    const char* name;
    float cutoff;
    float rezo;
    std::vector<float> lowPass;  // first outputs for a unit step from rest
};

// The first output shows the two stages in series: 0.99 * 0.99 = 0.9801 with the cutoff fully
// open, 0.01 * 0.01 = 0.0001 with it closed.
const StepCase kStepCases[] = {
    {"default", 1.0f, 0.0f, {0.9801f, 0.9997117f, 0.9999964f, 0.9999999f}},
    {"closed", 0.0f, 0.0f, {0.0001f}},
    {"full resonance rings", 1.0f, 1.0f, {0.9801f, 1.979683f, 2.019059f, 1.059649f}},
};

// The product's two-lane filter and the plain per-channel one both give the
// step responses; the lanes stay independent.
TEST(ResonantFilterTest, StepResponses) {
    for (const StepCase& step : kStepCases) {
        SCOPED_TRACE(step.name);
        const float c = cutoffCoefficient(step.cutoff);
        const float fb = feedbackAmount(step.rezo, c);
        StereoFilter lanes = loadFilter(ResonantFilter{});
        ResonantFilter plain;
        for (std::size_t i = 0; i < step.lowPass.size(); ++i) {
            // The right lane gets silence, so anything leaking over from the left one shows as a
            // nonzero output.
            const Stereo low = runFilter(lanes, stereo(1.0f, 0.0f), stereoBoth(c), stereoBoth(fb));
            // Takes the raw settings, not c and fb.
            const float plainLow =
                reference::runFilterChannel(plain, kLeft, step.cutoff, step.rezo, 1.0f);
            // The tolerance is absolute up to 1 and relative above it, where floats lie further
            // apart.
            EXPECT_NEAR(leftOf(low), step.lowPass[i], 1e-7f * std::max(1.0f, step.lowPass[i])) << i;
            EXPECT_EQ(leftOf(low), plainLow) << i;
            EXPECT_EQ(rightOf(low), 0.0f) << i;
        }
    }
}

TEST(ResonantFilterTest, HighPassIsTheInputLessTheLowPass) {
    StereoFilter lanes = loadFilter(ResonantFilter{});
    const float c = cutoffCoefficient(1.0f);
    const Stereo low =
        runFilter(lanes, stereoBoth(1.0f), stereoBoth(c), stereoBoth(feedbackAmount(0.0f, c)));
    EXPECT_NEAR(1.0f - leftOf(low), 0.0199f, 1e-7f);
}

TEST(ResonantFilterTest, FeedbackUsesTheRawAndTheScaledResonance) {
    // With no resonance the cutoff has no influence, and a floor of 0.001 remains.
    EXPECT_EQ(feedbackAmount(0.0f, cutoffCoefficient(0.5f)), 0.001f);
    // The numbers fit 0.998 plus the resonance over one minus the coefficient: 0.998 + 1 / 0.99 =
    // 2.0081 here, 0.998 + 1 / 0.01 = 100.998 below.
    EXPECT_NEAR(feedbackAmount(1.0f, cutoffCoefficient(0.0f)), 2.0081f, 1e-4f);
    EXPECT_NEAR(feedbackAmount(1.0f, cutoffCoefficient(1.0f)), 100.998f, 1e-3f);
}

TEST(ResonantFilterTest, ConstantInputSettlesToUnityLowPassAndSilentHighPass) {
    for (const float cutoff : {0.2f, 0.7f, 1.0f})
        for (const float rezo : {0.0f, 0.5f}) {
            const float c = cutoffCoefficient(cutoff);
            const float fb = feedbackAmount(rezo, c);
            StereoFilter lanes = loadFilter(ResonantFilter{});
            Stereo low{};
            // The low-pass must reach the input itself; the high-pass, being the input less the
            // low-pass, then goes to zero.
            for (int i = 0; i < 200000; ++i)
                low = runFilter(lanes, stereoBoth(0.5f), stereoBoth(c), stereoBoth(fb));
            EXPECT_NEAR(leftOf(low), 0.5f, 1e-5f) << cutoff << " " << rezo;
        }
}

}  // namespace

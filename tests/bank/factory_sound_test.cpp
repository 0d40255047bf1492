// Every factory program through the plug-in with a signal that has a bit of
// everything: none may be silent, and none may be nothing but clipped noise.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "host/bank_table.h"
#include "host/demo_signal.h"
#include "tests/plugin/loaded_plugin.h"

namespace {

struct Loudness {
    double rms = 0.0;
    double clippedShare = 0.0;  // samples at full scale
    double differenceRms = 0.0; // from the dry signal
};

Loudness measure(const std::vector<float>& dry, const std::vector<float>& wet) {
    double sum = 0.0, difference = 0.0;
    std::size_t clipped = 0;
    for (std::size_t i = 0; i < wet.size(); ++i) {
        const double w = wet[i];
        sum += w * w;
        const double d = w - static_cast<double>(dry[i]);
        difference += d * d;
        if (std::fabs(wet[i]) >= 0.999f) ++clipped;
    }
    const double n = static_cast<double>(wet.size());
    return {std::sqrt(sum / n), static_cast<double>(clipped) / n, std::sqrt(difference / n)};
}

TEST(FactorySound, EveryProgramIsAudibleAndMoreThanClipping) {
    std::ifstream in(CRUMBLER_FACTORY_TABLE, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    host::BankTable table;
    std::string error;
    ASSERT_TRUE(host::parseBankTable(text, table, error)) << error;

    constexpr int kRate = 44100;
    const host::DemoSignal signal = host::makeDemoSignal(2.0, kRate);
    const double dryRms = measure(signal.left, signal.left).rms;
    constexpr vst::Int32 kBlock = 512;

    for (const host::BankProgram& program : table.bank.programs) {
        auto effect = testing_support::startedEffect();
        for (std::size_t i = 0; i < program.values.size(); ++i)
            effect->setParameter(static_cast<vst::Int32>(i), program.values[i]);
        std::vector<float> left = signal.left, right = signal.right;
        std::vector<float> outLeft(left.size()), outRight(right.size());
        for (std::size_t start = 0; start < left.size(); start += kBlock) {
            const auto frames =
                static_cast<vst::Int32>(std::min<std::size_t>(kBlock, left.size() - start));
            float* inputs[] = {left.data() + start, right.data() + start};
            float* outputs[] = {outLeft.data() + start, outRight.data() + start};
            effect->processReplacing(inputs, outputs, frames);
        }
        const Loudness loudness = measure(signal.left, outLeft);
        EXPECT_GT(loudness.rms, 0.1 * dryRms) << program.name << " is nearly silent";
        EXPECT_LT(loudness.clippedShare, 0.2) << program.name << " is mostly clipped";
        if (program.name != "Clean Slate") {
            EXPECT_GT(loudness.differenceRms, 0.02 * dryRms) << program.name << " changes nothing";
        }
        for (float sample : outLeft) ASSERT_TRUE(std::isfinite(sample)) << program.name;
    }
}

}  // namespace

// The loudness meter against what the standard states: its 48 kHz filter
// coefficients, the reading of a full-scale tone, and the two gates.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/bank/loudness.h"

namespace {

std::vector<float> tone(double hertz, double amplitude, double seconds, double rate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t n = 0; n < samples.size(); ++n)
        samples[n] = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(n) / rate));
    return samples;
}

std::vector<float> then(std::vector<float> first, const std::vector<float>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(Loudness, KWeightingAt48kHzIsTheStandardsFilter) {
    const std::array<voicing::BiquadCoefficients, 2> stages = voicing::kWeighting(48000.0);
    const voicing::BiquadCoefficients expected[] = {
        {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
         0.73248077421585},
        {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621}};
    for (int s = 0; s < 2; ++s) {
        EXPECT_NEAR(stages[s].b0, expected[s].b0, 1e-9) << "stage " << s;
        EXPECT_NEAR(stages[s].b1, expected[s].b1, 1e-9) << "stage " << s;
        EXPECT_NEAR(stages[s].b2, expected[s].b2, 1e-9) << "stage " << s;
        EXPECT_NEAR(stages[s].a1, expected[s].a1, 1e-9) << "stage " << s;
        EXPECT_NEAR(stages[s].a2, expected[s].a2, 1e-9) << "stage " << s;
    }
}

TEST(Loudness, ReadsAFullScaleToneAsTheStandardSays) {
    for (const double rate : {44100.0, 48000.0}) {
        const std::vector<float> fullScale = tone(997.0, 1.0, 5.0, rate);
        const std::vector<float> silence(fullScale.size(), 0.0f);
        EXPECT_NEAR(voicing::integratedLoudness(fullScale, silence, fullScale.size(), rate), -3.01,
                    0.01)
            << "one channel at " << rate;
        EXPECT_NEAR(voicing::integratedLoudness(fullScale, fullScale, fullScale.size(), rate), 0.0,
                    0.01)
            << "both at " << rate;
        EXPECT_EQ(voicing::integratedLoudness(silence, silence, silence.size(), rate), -INFINITY);
    }
}

// A passage the gates leave out reads the same however long it lasts; one
// they keep pulls the reading toward its own.
TEST(Loudness, GatesLeaveOutSilenceAndPassagesFarBelowTheRest) {
    constexpr double kRate = 48000.0;
    const std::vector<float> loud = tone(997.0, 0.5, 4.0, kRate);
    struct Case {
        const char* what;
        double afterDb;  // the level of the passage after the tone
        bool counted;
    };
    const Case cases[] = {
        {"silence", -INFINITY, false},
        {"a passage 80 dB down, below the absolute gate", -80.0, false},
        {"a passage 30 dB down, below the relative gate", -30.0, false},
        {"a passage 6 dB down", -6.0, true},
    };
    for (const Case& c : cases) {
        const double amplitude = 0.5 * std::pow(10.0, c.afterDb / 20.0);
        std::vector<double> readings;
        for (const double seconds : {4.0, 40.0}) {
            const std::vector<float> signal = then(loud, tone(997.0, amplitude, seconds, kRate));
            readings.push_back(voicing::integratedLoudness(signal, signal, signal.size(), kRate));
        }
        if (c.counted)
            EXPECT_LT(readings[1], readings[0] - 1.0) << c.what;
        else
            EXPECT_NEAR(readings[1], readings[0], 0.001) << c.what;
    }
}

}  // namespace

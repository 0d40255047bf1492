// The plot's spectrum: a sine reads its level at its frequency, and the
// window keeps it from leaking far.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/plot/frequency_analysis.h"

namespace {

std::vector<float> sine(double amplitude, double cyclesPerSample, std::size_t length) {
    std::vector<float> samples(length);
    for (std::size_t n = 0; n < length; ++n)
        samples[n] = static_cast<float>(
            amplitude * std::sin(2.0 * M_PI * cyclesPerSample * static_cast<double>(n)));
    return samples;
}

TEST(AveragedSpectrum, ReadsASineAtItsBinAndLevel) {
    struct Case {
        double amplitude;
        std::size_t length;  // shorter than a frame: zero-padded into one
        double expectedDb;
    };
    for (const Case& c :
         {Case{1.0, 8192, 0.0}, Case{0.5, 8192, -6.0206}, Case{0.1, 20000, -20.0}}) {
        host::AveragedSpectrum spectrum(1024);
        const std::vector<float> left = sine(c.amplitude, 100.0 / 1024.0, c.length);
        spectrum.add(0, left.data(), left.size());
        spectrum.add(1, left.data(), left.size());
        spectrum.finish();
        EXPECT_NEAR(spectrum.levelDb(100), c.expectedDb, 0.01) << c.amplitude;
        EXPECT_LT(spectrum.levelDb(99), c.expectedDb - 5.0);
        EXPECT_LT(spectrum.levelDb(140), c.expectedDb - 80.0) << "leaks far from the sine";
    }
    host::AveragedSpectrum silence(256);
    const std::vector<float> zeros(100, 0.0f);
    silence.add(0, zeros.data(), zeros.size());
    silence.finish();
    EXPECT_LT(silence.levelDb(10), -300.0);
}

}  // namespace

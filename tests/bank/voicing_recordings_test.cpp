// What the check does to a recording before a program hears it: bring it to
// the check's rate, and measure the DC a program adds against the
// recording's own offset.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/bank/voicing_check.h"
#include "tests/bank/voicing_recordings.h"
#include "harness/loaded_plugin.h"

namespace {

TEST(VoicingRecordings, ResamplingKeepsAToneAndItsLevel) {
    struct Case {
        int fromRate;
        double hertz;
    };
    // A voice recorded for the telephone, and an upper partial of a 48 kHz file.
    const Case cases[] = {{8000, 1000.0}, {8000, 3500.0}, {48000, 15000.0}};
    for (const Case& c : cases) {
        std::vector<float> in(static_cast<std::size_t>(c.fromRate));
        for (std::size_t n = 0; n < in.size(); ++n)
            in[n] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * c.hertz *
                                                      static_cast<double>(n) / c.fromRate));
        const std::vector<float> out = voicing::resampled(in, c.fromRate, voicing::kRate);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(voicing::kRate)) << c.fromRate;
        double largestError = 0.0;
        // Away from the ends, where the kernel runs out of input.
        for (std::size_t n = voicing::kRate / 10; n < out.size() - voicing::kRate / 10; ++n) {
            const double expected = 0.5 * std::sin(2.0 * std::numbers::pi * c.hertz *
                                                   static_cast<double>(n) / voicing::kRate);
            largestError =
                std::max(largestError, std::fabs(static_cast<double>(out[n]) - expected));
        }
        EXPECT_LT(largestError, 2e-3) << c.hertz << " Hz from " << c.fromRate << " Hz";
    }
}

TEST(VoicingRecordings, AMissingRecordingNamesThePackageThatInstallsIt) {
    const voicing::Recording recording{"gone",
                                       "a file no package installs",
                                       "crumbler-no-such-package",
                                       "CC0-1.0",
                                       {{"/usr/share/sonic-pi/samples/guit_em9.flac", 0.0, 1.0},
                                        {"/nonexistent/crumbler/recording.flac"}},
                                       voicing::kMusicPeak};
    voicing::Material material;
    std::string error;
    EXPECT_FALSE(voicing::loadRecording(recording, material, error));
    EXPECT_NE(error.find("/nonexistent/crumbler/recording.flac"), std::string::npos) << error;
    EXPECT_NE(error.find("install the Debian package crumbler-no-such-package"), std::string::npos)
        << error;
}

TEST(VoicingRecordings, TakingAnOffsetAwayAddsNoDcAndAddingOneDoes) {
    voicing::TestSignal offset = voicing::musicLike();
    for (std::vector<float>* channel : {&offset.left, &offset.right})
        for (std::size_t n = 0; n < offset.signalFrames; ++n) (*channel)[n] += 0.02f;
    const std::vector<voicing::Material> materials = {{"offset", offset, false}};
    struct Case {
        const char* name;
        std::vector<float> values;
        bool addsDc;
    };
    const Case cases[] = {
        // A high-pass at the bottom of its range takes the offset away.
        {"High-passed", {1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0}, false},
        {"Clean Slate", {1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0}, false},
        // Rounding down after a high-pass makes an offset of its own.
        {"Buzz", {0.3f, 0, 0.05f, 1, 1, 0, 1, 1, 0, 0, 0, 1}, true},
    };
    testing_support::StderrCapture boxes;
    for (const Case& c : cases) {
        const voicing::ProgramMeasure measure = voicing::measureProgram(
            c.name, c.values, materials, [] { return testing_support::startedEffect(); });
        EXPECT_EQ(std::fabs(measure.materials[0].addedDc) > voicing::kLimits.addedDc, c.addsDc)
            << c.name << " adds " << measure.materials[0].addedDc;
    }
}

}  // namespace

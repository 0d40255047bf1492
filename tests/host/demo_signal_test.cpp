// crumbler-host demo-signal: the same sounding test signal every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/host/sound_files.h"

namespace {

using render_testing::Audio;
using render_testing::readAudio;
using render_testing::runHost;

float peakOf(const Audio& audio, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from * 2; i < to * 2; ++i)
        peak = std::max(peak, std::fabs(audio.samples[i]));
    return peak;
}

TEST(DemoSignal, SoundsInEveryPartWithinFullScaleAndRepeatsExactly) {
    render_testing::ScratchFolder scratch;
    ASSERT_EQ(runHost("demo-signal " + scratch.arg("a.wav")).status, 0);
    ASSERT_EQ(runHost("demo-signal " + scratch.arg("b.wav")).status, 0);
    const Audio a = readAudio(scratch / "a.wav");
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.sampleRate, 44100);
    ASSERT_EQ(a.frames(), 6u * 44100u);
    EXPECT_EQ(a.samples, readAudio(scratch / "b.wav").samples);
    const std::size_t third = a.frames() / 3;
    for (std::size_t part = 0; part < 3; ++part) {
        const float peak = peakOf(a, part * third, (part + 1) * third);
        EXPECT_GT(peak, 0.3f) << "part " << part;
        EXPECT_LE(peak, 1.0f) << "part " << part;
    }

    ASSERT_EQ(
        runHost("demo-signal " + scratch.arg("short.flac") + " --seconds 1.5 --rate 48000").status,
        0);
    const Audio flac = readAudio(scratch / "short.flac");
    EXPECT_EQ(flac.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
    EXPECT_EQ(flac.frames(), 72000u);
}

TEST(DemoSignal, RefusesBadArguments) {
    render_testing::ScratchFolder scratch;
    const std::string out = scratch.arg("x.wav");
    for (const std::string& arguments :
         {std::string("demo-signal"), "demo-signal " + out + " --seconds 0",
          "demo-signal " + out + " --rate 100", "demo-signal " + out + " --rate 44.1k",
          "demo-signal " + scratch.arg("x.ogg")}) {
        const auto run = runHost(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(render_testing::contains(run.output, "crumbler-host demo-signal: "))
            << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch / "x.wav"));
}

}  // namespace

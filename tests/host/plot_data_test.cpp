// What the render plot measures: the zoom goes where the steps show unless
// told where, both channels are kept apart, and the spectrogram puts a tone
// in its bin and a click in its moment.
#include <gtest/gtest.h>

#include <cmath>

#include "host/plot/plot_data.h"
#include "host/plot/sonogram.h"
#include "tests/host/sound_files.h"

namespace {

using render_testing::Audio;
using render_testing::ScratchFolder;

constexpr int kRate = 8000;

// Left: a loud slow sine, a pause, then a quieter tone of a few cycles a
// zoom window. Right: the left upside down. The output holds every eighth
// input sample.
void writeSteppedPair(const ScratchFolder& scratch) {
    Audio input{2, kRate, 0, {}}, output{2, kRate, 0, {}};
    const std::size_t frames = kRate;  // one second: the tone begins at 0.5 s
    std::vector<float> left(frames);
    for (std::size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kRate;
        if (n < frames * 4 / 10)
            left[n] = static_cast<float>(0.9 * std::sin(2.0 * M_PI * 40.0 * t));
        if (n >= frames / 2) left[n] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 700.0 * t));
    }
    for (std::size_t n = 0; n < frames; ++n) {
        const float held = left[n / 8 * 8];
        input.samples.insert(input.samples.end(), {left[n], -left[n]});
        output.samples.insert(output.samples.end(), {held, -held});
    }
    render_testing::writeAudio(scratch / "in.wav", input);
    render_testing::writeAudio(scratch / "out.wav", output);
}

TEST(PlotData, ZoomsWhereTheStepsShowOrWhereTold) {
    ScratchFolder scratch;
    writeSteppedPair(scratch);
    const std::string in = (scratch / "in.wav").string(), out = (scratch / "out.wav").string();
    std::string error;
    const std::optional<host::PlotData> found = host::measureRender(in, out, {100, 0}, {}, error);
    ASSERT_TRUE(found) << error;
    EXPECT_FALSE(found->zoomChosen);
    EXPECT_GE(found->zoomStart, kRate / 2) << "on the slow sine a hold is only a ramp";
    ASSERT_EQ(found->shownChannels, 2);
    ASSERT_EQ(found->inputZoom.size(), 2u);
    for (std::size_t i = 0; i < found->inputZoom[0].size(); ++i)
        ASSERT_EQ(found->inputZoom[1][i], -found->inputZoom[0][i])
            << "the right channel is its own";
    EXPECT_EQ(found->outputSpectrogram, nullptr);

    const std::optional<host::PlotData> told = host::measureRender(in, out, {100, 0}, 0.1, error);
    ASSERT_TRUE(told) << error;
    EXPECT_TRUE(told->zoomChosen);
    EXPECT_EQ(told->zoomStart, kRate / 10);
    const std::optional<host::PlotData> late = host::measureRender(in, out, {100, 0}, 60.0, error);
    ASSERT_TRUE(late) << error;
    EXPECT_EQ(late->zoomStart, kRate - host::zoomFrames(kRate)) << "kept within the file";
}

TEST(Sonogram, PutsAToneInItsBinAndAClickInItsMoment) {
    constexpr std::size_t kFrame = 256, kColumns = 16, kFrames = 16 * 512;
    constexpr std::size_t kToneBin = 32, kClick = kFrames / 2 + 256;  // the middle of column 8
    std::vector<float> stereo;
    for (std::size_t n = 0; n < kFrames; ++n) {
        const auto tone = static_cast<float>(
            0.5 * std::sin(2.0 * M_PI * kToneBin * static_cast<double>(n) / kFrame));
        const float click = n == kClick ? 1.0f : 0.0f;
        stereo.insert(stereo.end(), {tone + click, tone + click});
    }
    host::Sonogram spectrogram(kFrames, kColumns, kFrame, 2);
    for (std::size_t at = 0; at < kFrames; at += 1000)  // chunks that do not fit the columns
        spectrogram.add(stereo.data() + 2 * at, std::min<std::size_t>(1000, kFrames - at));
    spectrogram.finish();
    for (std::size_t c = 0; c < kColumns; ++c) {
        EXPECT_NEAR(spectrogram.levelDb(c, kToneBin), -6.02, 0.1) << "column " << c;
        const float far = spectrogram.levelDb(c, 100);
        if (c == 8)
            EXPECT_GT(far, -60.0f) << "the click spreads over every bin of its column";
        else
            EXPECT_LT(far, -100.0f) << "column " << c << " has no click";
    }
}

}  // namespace

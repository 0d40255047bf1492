// crumbler-host render on real files: what it writes is what the plug-in
// gives, whatever the block size, file format or channel count.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "host/plot/render_plot.h"
#include "tests/host/sound_files.h"
#include "harness/loaded_plugin.h"

namespace {

using render_testing::Audio;
using render_testing::contains;
using render_testing::readAudio;
using render_testing::runHost;
using render_testing::ScratchFolder;

const std::string kSettings =
    " --set Bits=0.3 --set Freq=0.55 --set Interpol=0.7 --set IPolType=0.5 --set Rezo2=0.4";

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// The one test that processes in this process: the plug-in's process-wide
// state then starts where the host's does.
TEST(HostRender, WritesWhatThePluginGivesBitForBit) {
    ScratchFolder scratch;
    const Audio input = render_testing::testSignal(2, 44100, 6000);
    render_testing::writeAudio(scratch / "in.wav", input);
    const auto run = runHost("render " CRUMBLER_PLUGIN_PATH " " + scratch.arg("in.wav") + " " +
                             scratch.arg("out.wav") + " --block 256" + kSettings);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(contains(run.output, "rendering [")) << "no progress bar without a terminal";
    const Audio written = readAudio(scratch / "out.wav");
    EXPECT_EQ(written.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    ASSERT_EQ(written.channels, 2);
    ASSERT_EQ(written.frames(), input.frames());

    std::unique_ptr<host::HostedEffect> effect =
        testing_support::startedEffect({vst::kVstVersion, 44100.0f, 256});
    for (const auto& [name, value] : {std::pair{"Bits", 0.3f},
                                      {"Freq", 0.55f},
                                      {"Interpol", 0.7f},
                                      {"IPolType", 0.5f},
                                      {"Rezo2", 0.4f}}) {
        for (vst::Int32 i = 0; i < effect->record()->numParams; ++i)
            if (effect->parameterName(i) == name) effect->setParameter(i, value);
    }
    std::vector<float> left = input.channel(0), right = input.channel(1);
    std::vector<float> outLeft(left.size()), outRight(right.size());
    for (std::size_t at = 0; at < left.size(); at += 256) {
        const auto frames = static_cast<vst::Int32>(std::min<std::size_t>(256, left.size() - at));
        float* inputs[] = {left.data() + at, right.data() + at};
        float* outputs[] = {outLeft.data() + at, outRight.data() + at};
        effect->processReplacing(inputs, outputs, frames);
    }
    EXPECT_TRUE(sameBits(written.channel(0), outLeft));
    EXPECT_TRUE(sameBits(written.channel(1), outRight));
}

TEST(HostRender, BlockSizeAndMonoInputChangeNothing) {
    ScratchFolder scratch;
    const Audio mono = render_testing::testSignal(1, 44100, 20000);
    Audio doubled{2, 44100, 0, {}};
    for (const float value : mono.samples) doubled.samples.insert(doubled.samples.end(), 2, value);
    render_testing::writeAudio(scratch / "mono.wav", mono);
    render_testing::writeAudio(scratch / "stereo.wav", doubled);

    const auto render = [&](const std::string& in, const std::string& out,
                            const std::string& block) {
        const auto run = runHost("render " CRUMBLER_PLUGIN_PATH " " + scratch.arg(in) + " " +
                                 scratch.arg(out) + block + kSettings);
        EXPECT_EQ(run.status, 0) << run.output;
        return readAudio(scratch / out);
    };
    const Audio reference = render("stereo.wav", "reference.wav", "");
    ASSERT_EQ(reference.frames(), mono.frames());
    for (const char* block : {" --block 1", " --block 7", " --block 8192", " --block 65536"}) {
        EXPECT_TRUE(sameBits(render("stereo.wav", "split.wav", block).samples, reference.samples))
            << block;
    }
    const Audio fromMono = render("mono.wav", "from-mono.wav", "");
    EXPECT_EQ(fromMono.channels, 2) << "the output stays stereo";
    EXPECT_TRUE(sameBits(fromMono.samples, reference.samples));
}

TEST(HostRender, PassesTheFileRateBeforeResumeAndEndsWithAShorterBlock) {
    ScratchFolder scratch;
    render_testing::writeAudio(scratch / "in.wav", render_testing::testSignal(1, 48000, 1000));
    const auto run = runHost("render " RENDER_PROBE_PLUGIN_PATH " " + scratch.arg("in.wav") + " " +
                             scratch.arg("out.wav") + " --block 300");
    ASSERT_EQ(run.status, 0) << run.output;
    const Audio written = readAudio(scratch / "out.wav");
    ASSERT_EQ(written.frames(), 1000u);
    EXPECT_EQ(written.sampleRate, 48000);
    const std::vector<float> rate = written.channel(0), blocks = written.channel(1);
    for (std::size_t f = 0; f < 1000; ++f) {
        ASSERT_EQ(rate[f], 48000.0f) << "frame " << f;
        ASSERT_EQ(blocks[f], f < 900 ? 300.0f : 100.0f) << "frame " << f;
    }
}

TEST(HostRender, WritesTheFormatsPeopleUse) {
    ScratchFolder scratch;
    const Audio input = render_testing::testSignal(2, 44100, 3000);
    render_testing::writeAudio(scratch / "in.aiff", input, SF_FORMAT_AIFF | SF_FORMAT_PCM_24);
    ASSERT_EQ(runHost("render " CRUMBLER_PLUGIN_PATH " " + scratch.arg("in.aiff") + " " +
                      scratch.arg("float.wav"))
                  .status,
              0);
    const Audio exact = readAudio(scratch / "float.wav");
    struct FormatCase {
        const char* name;
        const char* options;
        int format;
        float tolerance;  // a little over one step of the encoding
        const char* note;
    };
    const FormatCase cases[] = {
        {"out.flac", "", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2.0f / 8388608.0f, "writing 24-bit"},
        {"out16.flac", " --format pcm16", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2.0f / 32768.0f, ""},
        {"out.aiff", "", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 0.0f, ""},
        {"OUT.AIF", " --format pcm24", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2.0f / 8388608.0f, ""},
        {"out16.wav", " --format=pcm16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.0f / 32768.0f, ""},
        {"out24.wav", " --format pcm24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2.0f / 8388608.0f, ""},
    };
    for (const FormatCase& c : cases) {
        const auto run = runHost("render " CRUMBLER_PLUGIN_PATH " " + scratch.arg("in.aiff") + " " +
                                 scratch.arg(c.name) + c.options);
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_TRUE(contains(run.output, c.note)) << c.name << "\n" << run.output;
        const Audio written = readAudio(scratch / c.name);
        EXPECT_EQ(written.format, c.format) << c.name;
        ASSERT_EQ(written.samples.size(), exact.samples.size()) << c.name;
        for (std::size_t i = 0; i < exact.samples.size(); ++i) {
            // PCM clips beyond full scale rather than wrapping around.
            const float expected = std::clamp(exact.samples[i], -1.0f, 1.0f);
            ASSERT_NEAR(written.samples[i], expected, c.tolerance) << c.name << " sample " << i;
        }
    }
}

std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// People compare renders with cmp and checksums, and read them with sox,
// which warns about a format chunk other than PCM's that lacks its extension
// size. libsndfile's own header had that, and a PEAK chunk stamped with the
// time of writing (to the second: the chunk list shows it however fast the
// two renders run).
TEST(HostRender, WavFilesAreTheSameBytesForTheSameRenderWithAPlainHeader) {
    ScratchFolder scratch;
    const Audio input = render_testing::testSignal(2, 44100, 1001);
    render_testing::writeAudio(scratch / "in.wav", input);
    struct HeaderCase {
        const char* options;
        std::vector<std::string> chunks;
        std::uint32_t formatSize, formatTag, bytesPerSample;
    };
    const HeaderCase cases[] = {
        {"", {"fmt ", "fact", "data"}, 18, 3, 4},
        {" --format pcm16", {"fmt ", "data"}, 16, 1, 2},
        {" --format pcm24", {"fmt ", "data"}, 16, 1, 3},
    };
    for (const HeaderCase& c : cases) {
        const auto render = [&](const std::string& name) {
            const auto run = runHost("render " CRUMBLER_PLUGIN_PATH " " + scratch.arg("in.wav") +
                                     " " + scratch.arg(name) + kSettings + c.options);
            EXPECT_EQ(run.status, 0) << c.options << "\n" << run.output;
            return fileBytes(scratch / name);
        };
        const std::vector<unsigned char> bytes = render("first.wav");
        EXPECT_EQ(bytes, render("second.wav")) << c.options;
        ASSERT_GT(bytes.size(), 12u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(littleEndian(bytes, 4, 4), bytes.size() - 8) << c.options;
        std::vector<std::string> chunks;
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            chunks.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
            const std::uint32_t size = littleEndian(bytes, at + 4, 4);
            const std::string& id = chunks.back();
            if (id == "fmt ") {
                EXPECT_EQ(size, c.formatSize) << c.options;
                EXPECT_EQ(littleEndian(bytes, at + 8, 2), c.formatTag) << c.options;
                const std::uint32_t extension = size == 18 ? littleEndian(bytes, at + 24, 2) : 0;
                EXPECT_EQ(extension, 0u) << c.options << ": an extension of no bytes";
            } else if (id == "fact") {
                EXPECT_EQ(littleEndian(bytes, at + 8, 4), 1001u) << "the frame count";
            } else if (id == "data") {
                EXPECT_EQ(size, 1001u * 2 * c.bytesPerSample) << c.options;
            }
            at += 8 + size + size % 2;
        }
        EXPECT_EQ(chunks, c.chunks) << c.options;
    }
}

TEST(HostRender, PlotsPngsOfTheirFixedSizes) {
    ScratchFolder scratch;
    render_testing::writeAudio(scratch / "in.wav", render_testing::testSignal(1, 22050, 30000));
    const auto run = runHost(
        "render " CRUMBLER_PLUGIN_PATH " " + scratch.arg("in.wav") + " " + scratch.arg("out.wav") +
        " --program 'Default 4' --set freq=0.6 --plot " + scratch.arg("plot.png") +
        " --small-plot " + scratch.arg("small.png") + " --zoom-at 0.5");
    ASSERT_EQ(run.status, 0) << run.output;
    struct Size {
        const char* file;
        int width, height;
    };
    for (const Size& size : {Size{"plot.png", host::kPlotWidth, host::kPlotHeight},
                             Size{"small.png", host::kSmallPlotWidth, host::kSmallPlotHeight}}) {
        std::ifstream png(scratch / size.file, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(png), {}};
        ASSERT_GT(bytes.size(), 24u) << size.file;
        EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8), 0) << size.file;
        const auto bigEndian = [&](std::size_t at) {
            return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        };
        EXPECT_EQ(bigEndian(16), size.width) << size.file;  // the header chunk: width, then height
        EXPECT_EQ(bigEndian(20), size.height) << size.file;
    }

    // A plug-in that puts out NaN and infinity is reported, and still plotted.
    const auto faulty = runHost("render " RENDER_PROBE_PLUGIN_PATH " " + scratch.arg("in.wav") +
                                " " + scratch.arg("faulty.wav") +
                                " --block 500 --set Faults=1 --plot " + scratch.arg("faulty.png"));
    ASSERT_EQ(faulty.status, 0) << faulty.output;
    EXPECT_TRUE(contains(faulty.output, "warning: 6000 output samples are not finite numbers"))
        << faulty.output;
    EXPECT_GT(std::filesystem::file_size(scratch / "faulty.png"), 10000u);
}

}  // namespace

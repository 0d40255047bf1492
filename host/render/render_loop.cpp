#include "host/render/render_loop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace host {

namespace {

// Some plug-ins read two channels whatever they announce: never hand fewer.
constexpr int kFewestChannelsHanded = 2;

class ChannelBuffers {
public:
    ChannelBuffers(int channels, int blockSize)
        : samples(static_cast<std::size_t>(channels) * static_cast<std::size_t>(blockSize)),
          starts(static_cast<std::size_t>(channels)) {
        for (std::size_t c = 0; c < starts.size(); ++c)
            starts[c] = samples.data() + c * static_cast<std::size_t>(blockSize);
    }
    float** pointers() { return starts.data(); }
    float* channel(std::size_t c) { return starts[c]; }
    std::size_t count() const { return starts.size(); }

private:
    std::vector<float> samples;
    std::vector<float*> starts;
};

}  // namespace

bool renderFile(const HostedEffect& effect, SoundFile& source, SoundFile& sink, int blockSize,
                ProgressBar& progress, RenderCounts& counts, std::string& error) {
    const vst::AEffect& record = *effect.record();
    const auto fileChannels = static_cast<std::size_t>(source.shape().channels);
    const auto outputChannels = static_cast<std::size_t>(sink.shape().channels);
    const auto block = static_cast<std::size_t>(blockSize);

    std::vector<float> interleavedIn(block * fileChannels);
    std::vector<float> interleavedOut(block * outputChannels);
    ChannelBuffers inputs(std::max(record.numInputs, kFewestChannelsHanded), blockSize);
    ChannelBuffers outputs(std::max(record.numOutputs, kFewestChannelsHanded), blockSize);

    std::int64_t& done = counts.frames;
    for (;;) {
        const std::int64_t got = source.read(interleavedIn.data(), blockSize);
        if (got <= 0) break;
        const auto frames = static_cast<std::size_t>(got);
        for (std::size_t c = 0; c < inputs.count(); ++c) {
            float* channel = inputs.channel(c);
            const std::size_t from = fileChannels == 1 ? 0 : c;
            if (c >= kFewestChannelsHanded || from >= fileChannels) {
                std::fill_n(channel, frames, 0.0f);
                continue;
            }
            for (std::size_t f = 0; f < frames; ++f)
                channel[f] = interleavedIn[f * fileChannels + from];
        }
        for (std::size_t c = 0; c < outputs.count(); ++c)
            std::fill_n(outputs.channel(c), frames, 0.0f);

        effect.processReplacing(inputs.pointers(), outputs.pointers(),
                                static_cast<vst::Int32>(got));

        for (std::size_t c = 0; c < outputChannels; ++c) {
            const float* channel = outputs.channel(c);
            for (std::size_t f = 0; f < frames; ++f) {
                interleavedOut[f * outputChannels + c] = channel[f];
                if (!std::isfinite(channel[f])) ++counts.nonFiniteSamples;
            }
        }
        if (!sink.write(interleavedOut.data(), got)) {
            progress.finish();
            error = "writing the output failed: " + sink.lastError();
            return false;
        }
        done += got;
        progress.advance(done);
    }
    progress.finish();
    if (done != source.shape().frames) {
        error = "reading the input failed after " + std::to_string(done) + " of " +
                std::to_string(source.shape().frames) + " frames: " + source.lastError();
        return false;
    }
    return true;
}

}  // namespace host

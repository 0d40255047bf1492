#include "host/plot_data.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/sound_file.h"
#include "host/frequency_analysis.h"

namespace host {

namespace {

constexpr std::int64_t kChunkFrames = 4096;
constexpr double kZoomSeconds = 0.005;
constexpr std::int64_t kFewestZoomFrames = 64;

struct FileMeasure {
    Envelope overview;
    float peak = 0.0f;
    std::int64_t loudestWindow = 0;
    std::vector<double> levelsDb;
    std::int64_t nonFinite = 0;
};

// One pass over a file: its left channel's envelope and loudest zoom-sized
// window, and the averaged spectrum of all its channels.
bool measureFile(SoundFile& file, int columns, std::size_t frameSize, std::int64_t zoomLength,
                 FileMeasure& measure) {
    const SoundFileShape shape = file.shape();
    const auto channels = static_cast<std::size_t>(shape.channels);
    measure.overview.low.assign(static_cast<std::size_t>(columns), 0.0f);
    measure.overview.high.assign(static_cast<std::size_t>(columns), 0.0f);
    std::vector<bool> touched(static_cast<std::size_t>(columns), false);
    AveragedSpectrum spectrum(frameSize);
    std::vector<float> interleaved(static_cast<std::size_t>(kChunkFrames) * channels);
    std::vector<float> channel(static_cast<std::size_t>(kChunkFrames));

    double windowEnergy = 0.0, loudestEnergy = -1.0;
    std::int64_t done = 0;
    for (;;) {
        const std::int64_t got = file.read(interleaved.data(), kChunkFrames);
        if (got <= 0) break;
        const auto count = static_cast<std::size_t>(got);
        for (std::size_t c = 0; c < channels; ++c) {
            for (std::size_t f = 0; f < count; ++f) {
                const float value = interleaved[f * channels + c];
                const bool finite = std::isfinite(value);
                if (!finite) ++measure.nonFinite;
                channel[f] = finite ? value : 0.0f;
            }
            spectrum.add(c, channel.data(), count);
        }
        for (std::size_t f = 0; f < count; ++f) {
            const std::int64_t frame = done + static_cast<std::int64_t>(f);
            const float value = interleaved[f * channels];
            if (std::isfinite(value)) {
                const auto column = static_cast<std::size_t>(frame * columns / shape.frames);
                if (!touched[column]) {
                    measure.overview.low[column] = measure.overview.high[column] = value;
                    touched[column] = true;
                }
                measure.overview.low[column] = std::min(measure.overview.low[column], value);
                measure.overview.high[column] = std::max(measure.overview.high[column], value);
                measure.peak = std::max(measure.peak, std::fabs(value));
                windowEnergy += static_cast<double>(value) * static_cast<double>(value);
            }
            if ((frame + 1) % zoomLength == 0 || frame + 1 == shape.frames) {
                if (windowEnergy > loudestEnergy) {
                    loudestEnergy = windowEnergy;
                    measure.loudestWindow = frame / zoomLength * zoomLength;
                }
                windowEnergy = 0.0;
            }
        }
        done += got;
    }
    if (done != shape.frames) return false;
    spectrum.finish();
    measure.levelsDb.resize(spectrum.powerPerBin().size());
    for (std::size_t k = 0; k < measure.levelsDb.size(); ++k)
        measure.levelsDb[k] = spectrum.levelDb(k);
    return true;
}

std::vector<float> leftChannelWindow(SoundFile& file, std::int64_t start, std::int64_t length) {
    const auto channels = static_cast<std::size_t>(file.shape().channels);
    std::vector<float> interleaved(static_cast<std::size_t>(length) * channels);
    std::vector<float> left;
    if (!file.seek(start)) return left;
    const std::int64_t got = file.read(interleaved.data(), length);
    for (std::int64_t f = 0; f < got; ++f)
        left.push_back(interleaved[static_cast<std::size_t>(f) * channels]);
    return left;
}

}  // namespace

std::int64_t zoomFrames(int sampleRate) {
    return std::max(kFewestZoomFrames,
                    static_cast<std::int64_t>(std::lround(kZoomSeconds * sampleRate)));
}

std::optional<PlotData> measureRender(const std::string& inputPath, const std::string& outputPath,
                                      int columns, std::string& error) {
    std::unique_ptr<SoundFile> input = SoundFile::openForReading(inputPath, error);
    if (!input) return std::nullopt;
    std::unique_ptr<SoundFile> output = SoundFile::openForReading(outputPath, error);
    if (!output) return std::nullopt;
    const SoundFileShape shape = input->shape();
    if (output->shape().frames != shape.frames || output->shape().sampleRate != shape.sampleRate) {
        error = "cannot plot: " + outputPath + " differs from " + inputPath + " in length or rate";
        return std::nullopt;
    }
    if (shape.frames == 0) {
        error = "cannot plot " + inputPath + ": it holds no audio";
        return std::nullopt;
    }

    PlotData data;
    data.sampleRate = shape.sampleRate;
    data.frames = shape.frames;
    data.spectrumFrameSize = AveragedSpectrum::frameSizeFor(shape.frames);
    const std::int64_t zoomLength = std::min(zoomFrames(shape.sampleRate), shape.frames);
    FileMeasure in, out;
    if (!measureFile(*input, columns, data.spectrumFrameSize, zoomLength, in) ||
        !measureFile(*output, columns, data.spectrumFrameSize, zoomLength, out)) {
        error = "cannot plot: reading the files again failed";
        return std::nullopt;
    }
    data.peak = std::max(in.peak, out.peak);
    data.inputOverview = std::move(in.overview);
    data.outputOverview = std::move(out.overview);
    data.inputLevelsDb = std::move(in.levelsDb);
    data.outputLevelsDb = std::move(out.levelsDb);
    data.inputNonFinite = in.nonFinite;
    data.outputNonFinite = out.nonFinite;
    data.zoomStart = std::min(in.loudestWindow, shape.frames - zoomLength);
    data.inputZoom = leftChannelWindow(*input, data.zoomStart, zoomLength);
    data.outputZoom = leftChannelWindow(*output, data.zoomStart, zoomLength);
    return data;
}

}  // namespace host

#include "host/plot/plot_data.h"

#include <algorithm>
#include <cmath>

#include "host/plot/frequency_analysis.h"
#include "host/render/sound_file.h"

namespace host {

namespace {

constexpr std::int64_t kChunkFrames = 4096;
constexpr double kZoomSeconds = 0.005;
constexpr std::int64_t kFewestZoomFrames = 64;
constexpr std::size_t kSpectrogramFrame = 2048;
// A zoom window shows its steps best with two to seven cycles of the input
// in it: fewer, and a hold is a ramp on one slope; more, and it is a blur.
constexpr int kFewestCrossings = 4, kMostCrossings = 14;

// One file's channels, read a chunk at a time.
struct Reader {
    SoundFile& file;
    std::size_t channels;
    std::vector<float> chunk;
    explicit Reader(SoundFile& f)
        : file(f), channels(static_cast<std::size_t>(f.shape().channels)) {
        chunk.resize(static_cast<std::size_t>(kChunkFrames) * channels);
    }
    float at(std::size_t frame, std::size_t channel) const {
        return chunk[frame * channels + std::min(channel, channels - 1)];
    }
};

class EnvelopeBuilder {
public:
    EnvelopeBuilder(int columns, std::int64_t frames)
        : columnCount(columns),
          totalFrames(frames),
          envelope{std::vector<float>(static_cast<std::size_t>(columns), 0.0f),
                   std::vector<float>(static_cast<std::size_t>(columns), 0.0f)},
          touched(static_cast<std::size_t>(columns), false) {}
    void add(std::int64_t frame, float value) {
        if (!std::isfinite(value)) return;
        const auto column = static_cast<std::size_t>(frame * columnCount / totalFrames);
        if (!touched[column]) {
            envelope.low[column] = envelope.high[column] = value;
            touched[column] = true;
        }
        envelope.low[column] = std::min(envelope.low[column], value);
        envelope.high[column] = std::max(envelope.high[column], value);
    }
    Envelope take() { return std::move(envelope); }

private:
    int columnCount;
    std::int64_t totalFrames;
    Envelope envelope;
    std::vector<bool> touched;
};

// Scores every zoom-sized window, in steps of half a window, on the left channel.
class ZoomFinder {
public:
    explicit ZoomFinder(std::int64_t length) : half(std::max<std::int64_t>(length / 2, 1)) {}
    void add(float input, float output) {
        if (!std::isfinite(input)) input = 0.0f;
        if (!std::isfinite(output)) output = input;
        const double in = input, difference = static_cast<double>(output) - in;
        current.inputEnergy += in * in;
        current.differenceEnergy += difference * difference;
        if ((in > 0.0) != (previous > 0.0)) ++current.crossings;
        previous = in;
        if (++current.frames == half) close();
    }
    std::int64_t best() const { return bestStart; }

private:
    struct Half {
        double inputEnergy = 0.0, differenceEnergy = 0.0;
        int crossings = 0;
        std::int64_t frames = 0;
    };
    void close() {
        if (started) {
            const double energy = last.inputEnergy + current.inputEnergy;
            const double difference = last.differenceEnergy + current.differenceEnergy;
            const int crossings = last.crossings + current.crossings;
            const double loudness = std::sqrt(energy / static_cast<double>(2 * half));
            const double change =
                energy > 0.0 ? std::min(1.0, std::sqrt(difference / energy)) : 0.0;
            const double cycles =
                crossings >= kFewestCrossings && crossings <= kMostCrossings ? 1.0 : 0.25;
            const double score = loudness * (0.1 + change) * cycles;
            if (score > bestScore) {
                bestScore = score;
                bestStart = (halves - 1) * half;
            }
        }
        started = true;
        last = current;
        current = Half{};
        ++halves;
    }

    std::int64_t half;
    Half last, current;
    bool started = false;
    std::int64_t halves = 0;
    double previous = 0.0;
    double bestScore = -1.0;
    std::int64_t bestStart = 0;
};

std::vector<std::vector<float>> channelWindows(SoundFile& file, std::int64_t start,
                                               std::int64_t length, int shown) {
    const auto channels = static_cast<std::size_t>(file.shape().channels);
    std::vector<float> interleaved(static_cast<std::size_t>(length) * channels);
    std::vector<std::vector<float>> windows(static_cast<std::size_t>(shown));
    if (!file.seek(start)) return windows;
    const std::int64_t got = file.read(interleaved.data(), length);
    for (std::size_t c = 0; c < windows.size(); ++c)
        for (std::int64_t f = 0; f < got; ++f)
            windows[c].push_back(
                interleaved[static_cast<std::size_t>(f) * channels + std::min(c, channels - 1)]);
    return windows;
}

std::vector<double> levelsOf(AveragedSpectrum& spectrum) {
    spectrum.finish();
    std::vector<double> levels(spectrum.powerPerBin().size());
    for (std::size_t k = 0; k < levels.size(); ++k) levels[k] = spectrum.levelDb(k);
    return levels;
}

}  // namespace

std::int64_t zoomFrames(int sampleRate) {
    return std::max(kFewestZoomFrames,
                    static_cast<std::int64_t>(std::lround(kZoomSeconds * sampleRate)));
}

std::optional<PlotData> measureRender(const std::string& inputPath, const std::string& outputPath,
                                      const PlotResolution& resolution,
                                      std::optional<double> zoomAt, std::string& error) {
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
    data.inputChannels = shape.channels;
    data.outputChannels = output->shape().channels;
    data.shownChannels = std::min(2, std::max(data.inputChannels, data.outputChannels));
    data.spectrumFrameSize = AveragedSpectrum::frameSizeFor(shape.frames);
    const std::int64_t zoomLength = std::min(zoomFrames(shape.sampleRate), shape.frames);

    Reader in(*input), out(*output);
    const auto shown = static_cast<std::size_t>(data.shownChannels);
    std::vector<EnvelopeBuilder> inputEnvelopes(shown, {resolution.overviewColumns, shape.frames});
    std::vector<EnvelopeBuilder> outputEnvelopes = inputEnvelopes;
    AveragedSpectrum inputSpectrum(data.spectrumFrameSize), outputSpectrum(data.spectrumFrameSize);
    std::shared_ptr<Sonogram> spectrogram;
    if (resolution.spectrogramColumns > 0)
        spectrogram = std::make_shared<Sonogram>(
            shape.frames, static_cast<std::size_t>(resolution.spectrogramColumns),
            kSpectrogramFrame, out.channels);
    ZoomFinder zoom(zoomLength);
    std::vector<float> channel(static_cast<std::size_t>(kChunkFrames));

    std::int64_t done = 0;
    for (;;) {
        const std::int64_t got = input->read(in.chunk.data(), kChunkFrames);
        if (got <= 0) break;
        if (output->read(out.chunk.data(), got) != got) break;
        const auto count = static_cast<std::size_t>(got);
        for (Reader* reader : {&in, &out}) {
            AveragedSpectrum& spectrum = reader == &in ? inputSpectrum : outputSpectrum;
            std::int64_t& nonFinite = reader == &in ? data.inputNonFinite : data.outputNonFinite;
            for (std::size_t c = 0; c < reader->channels; ++c) {
                for (std::size_t f = 0; f < count; ++f) {
                    const float value = reader->at(f, c);
                    const bool finite = std::isfinite(value);
                    if (!finite) ++nonFinite;
                    channel[f] = finite ? value : 0.0f;
                    if (finite) data.peak = std::max(data.peak, std::fabs(value));
                }
                spectrum.add(c, channel.data(), count);
            }
        }
        for (std::size_t f = 0; f < count; ++f) {
            const std::int64_t frame = done + static_cast<std::int64_t>(f);
            for (std::size_t c = 0; c < shown; ++c) {
                inputEnvelopes[c].add(frame, in.at(f, c));
                outputEnvelopes[c].add(frame, out.at(f, c));
            }
            zoom.add(in.at(f, 0), out.at(f, 0));
        }
        if (spectrogram) spectrogram->add(out.chunk.data(), count);
        done += got;
    }
    if (done != shape.frames) {
        error = "cannot plot: reading the files again failed";
        return std::nullopt;
    }
    for (std::size_t c = 0; c < shown; ++c) {
        data.inputOverview.push_back(inputEnvelopes[c].take());
        data.outputOverview.push_back(outputEnvelopes[c].take());
    }
    data.inputLevelsDb = levelsOf(inputSpectrum);
    data.outputLevelsDb = levelsOf(outputSpectrum);
    if (spectrogram) {
        spectrogram->finish();
        data.outputSpectrogram = spectrogram;
    }

    const std::int64_t latest = shape.frames - zoomLength;
    data.zoomChosen = zoomAt.has_value();
    data.zoomStart = std::clamp<std::int64_t>(
        zoomAt ? std::llround(*zoomAt * shape.sampleRate) : zoom.best(), 0, latest);
    data.inputZoom = channelWindows(*input, data.zoomStart, zoomLength, data.shownChannels);
    data.outputZoom = channelWindows(*output, data.zoomStart, zoomLength, data.shownChannels);
    return data;
}

}  // namespace host

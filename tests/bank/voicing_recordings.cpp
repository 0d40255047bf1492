#include "tests/bank/voicing_recordings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "host/render/sound_file.h"

namespace voicing {

namespace {

constexpr double kFadeSeconds = 0.01;
constexpr double kPauseSeconds = 0.25;
// Input samples on either side of each output sample in the resampler.
constexpr int kSincHalfWidth = 32;
// The pass band as a share of the lower Nyquist frequency.
constexpr double kSincPassBand = 0.95;

struct Channels {
    std::vector<float> left, right;
};

bool readExcerpt(const Excerpt& excerpt, Channels& out, std::string& error) {
    std::unique_ptr<host::SoundFile> file = host::SoundFile::openForReading(excerpt.path, error);
    if (!file) return false;
    const host::SoundFileShape shape = file->shape();
    const auto first =
        static_cast<std::int64_t>(std::lround(excerpt.startSeconds * shape.sampleRate));
    std::int64_t frames = shape.frames - first;
    if (excerpt.seconds > 0.0)
        frames = std::min<std::int64_t>(
            frames, static_cast<std::int64_t>(std::lround(excerpt.seconds * shape.sampleRate)));
    std::vector<float> interleaved(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)) *
                                   static_cast<std::size_t>(shape.channels));
    if (frames <= 0 || !file->seek(first) || file->read(interleaved.data(), frames) != frames) {
        error = std::string("cannot read ") + excerpt.path + " from " +
                std::to_string(excerpt.startSeconds) + " s";
        return false;
    }
    std::vector<float> left, right;
    for (std::int64_t n = 0; n < frames; ++n) {
        const float* frame = interleaved.data() + n * shape.channels;
        left.push_back(frame[0]);
        right.push_back(frame[shape.channels > 1 ? 1 : 0]);
    }
    left = resampled(left, shape.sampleRate, kRate);
    right = resampled(right, shape.sampleRate, kRate);
    // Faded, so that a cut into a held note does not start with a click.
    const auto fade = static_cast<std::size_t>(kFadeSeconds * kRate);
    for (std::size_t n = 0; n < std::min(fade, left.size() / 2); ++n) {
        const auto gain =
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(n) /
                                                    static_cast<double>(fade)));
        for (std::vector<float>* channel : {&left, &right}) {
            (*channel)[n] *= gain;
            (*channel)[channel->size() - 1 - n] *= gain;
        }
    }
    if (!out.left.empty()) {
        out.left.resize(out.left.size() + static_cast<std::size_t>(kPauseSeconds * kRate), 0.0f);
        out.right.resize(out.left.size(), 0.0f);
    }
    out.left.insert(out.left.end(), left.begin(), left.end());
    out.right.insert(out.right.end(), right.begin(), right.end());
    return true;
}

double sinc(double x) {
    return x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

double blackman(double x) {  // x from -1 to 1
    return 0.42 + 0.5 * std::cos(std::numbers::pi * x) +
           0.08 * std::cos(2.0 * std::numbers::pi * x);
}

}  // namespace

const std::vector<Recording>& recordings() {
    static const std::vector<Recording> list = {
        {"bassmix",
         "a band's mono mix, bass guitar and kick up front",
         "wordwarvi-sound",
         "CC-BY-SA-3.0",
         {{"/usr/share/wordwarvi/sounds/lucky13-steve-mono-mix.ogg", 60.0, 6.0}},
         kMusicPeak},
        {"guitar",
         "an acoustic guitar picking an E minor ninth",
         "sonic-pi-samples",
         "CC0-1.0",
         {{"/usr/share/sonic-pi/samples/guit_em9.flac", 0.0, 6.0}},
         kMusicPeak},
        {"electro",
         "a dense electronic loop, synthesizers over a programmed beat",
         "sonic-pi-samples",
         "CC0-1.0",
         {{"/usr/share/sonic-pi/samples/loop_garzul.flac"}},
         kMusicPeak},
        // One break alone is lopsided either way: most of the first one's
        // loudness lies above 2 kHz, most of the second one's in its kick.
        // Drums in general sit between the two.
        {"breaks",
         "two sampled drum breaks in turn: a bright one, cymbals and snare up front, then a "
         "punchy one heavy in the kick, looped twice",
         "sonic-pi-samples",
         "CC0-1.0",
         {{"/usr/share/sonic-pi/samples/loop_amen_full.flac", 0.0, 3.43},
          {"/usr/share/sonic-pi/samples/loop_breakbeat.flac"},
          {"/usr/share/sonic-pi/samples/loop_breakbeat.flac"}},
         kMusicPeak},
        {"man",
         "a man calling out a game's lines",
         "wordwarvi-sound",
         "CC-BY-SA-3.0",
         {{"/usr/share/wordwarvi/sounds/UseTheSource.ogg"},
          {"/usr/share/wordwarvi/sounds/nice_bank_shot.ogg"},
          {"/usr/share/wordwarvi/sounds/help_down_here.ogg"},
          {"/usr/share/wordwarvi/sounds/ow_my_spine.ogg"},
          {"/usr/share/wordwarvi/sounds/help_up_here.ogg"}},
         kSpeechPeak},
        {"woman",
         "a woman reading a telephone system's greeting, recorded at 8 kHz",
         "asterisk-core-sounds-en-wav",
         "CC-BY-SA-3.0",
         {{"/usr/share/asterisk/sounds/en_US_f_Allison/demo-congrats.wav", 0.0, 8.0}},
         kSpeechPeak},
    };
    return list;
}

bool loadRecording(const Recording& recording, Material& material, std::string& error) {
    Channels joined;
    for (const Excerpt& excerpt : recording.excerpts) {
        std::string reason;
        if (!readExcerpt(excerpt, joined, reason)) {
            error = std::string("the recording '") + recording.name + "' is missing (" + reason +
                    "): install the Debian package " + recording.package +
                    " (scripts/setup-debian.sh --tests does)";
            return false;
        }
    }
    TestSignal signal;
    signal.left = std::move(joined.left);
    signal.right = std::move(joined.right);
    scaleToPeak({&signal.left, &signal.right}, recording.peak);
    material = {recording.name, withSilence(std::move(signal)), false};
    return true;
}

std::vector<float> resampled(const std::vector<float>& samples, int fromRate, int toRate) {
    if (fromRate == toRate) return samples;
    const double step = static_cast<double>(fromRate) / static_cast<double>(toRate);
    // The cut-off in cycles per input sample, with the kernel widened to match.
    const double cutoff = kSincPassBand * std::min(1.0, 1.0 / step);
    const double halfWidth = kSincHalfWidth / std::min(1.0, 1.0 / step);
    const std::size_t frames =
        samples.size() * static_cast<std::size_t>(toRate) / static_cast<std::size_t>(fromRate);
    std::vector<float> out(frames);
    for (std::size_t n = 0; n < frames; ++n) {
        const double at = static_cast<double>(n) * step;
        const auto from = static_cast<std::ptrdiff_t>(std::ceil(at - halfWidth));
        const auto to = static_cast<std::ptrdiff_t>(std::floor(at + halfWidth));
        double sum = 0.0;
        for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(from, 0);
             k <= std::min<std::ptrdiff_t>(to, static_cast<std::ptrdiff_t>(samples.size()) - 1);
             ++k) {
            const double offset = at - static_cast<double>(k);
            sum += static_cast<double>(samples[static_cast<std::size_t>(k)]) * cutoff *
                   sinc(cutoff * offset) * blackman(offset / halfWidth);
        }
        out[n] = static_cast<float>(sum);
    }
    return out;
}

}  // namespace voicing

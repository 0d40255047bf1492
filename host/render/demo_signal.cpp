#include "host/render/demo_signal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace host {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Shares of the whole length: sweep, drums, chord.
constexpr double kSweepShare = 5.0 / 12.0;
constexpr double kDrumShare = 3.0 / 12.0;
constexpr double kFadeSeconds = 0.01;

// A fixed-seed generator, so that the file is the same on every machine.
class Noise {
public:
    double next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
};

// Fades in and out over a few milliseconds, so that segments start and end without clicks.
double edges(double t, double length) {
    return std::clamp(std::min(t, length - t) / kFadeSeconds, 0.0, 1.0);
}

void addSweep(DemoSignal& signal, int rate, std::size_t from, std::size_t to) {
    const double length = static_cast<double>(to - from) / rate;
    const double low = 40.0, high = std::min(16000.0, 0.4 * rate);
    const double growth = std::log(high / low);
    for (std::size_t n = from; n < to; ++n) {
        const double t = static_cast<double>(n - from) / rate;
        // The phase of an exponential sweep, so that every octave takes the same time.
        const double phase = kTwoPi * low * length / growth * (std::exp(t / length * growth) - 1.0);
        const auto value = static_cast<float>(0.5 * edges(t, length) * std::sin(phase));
        signal.left[n] += value;
        signal.right[n] += value;
    }
}

void addKick(DemoSignal& signal, int rate, std::size_t at) {
    double phase = 0.0;
    const std::size_t end = std::min(signal.left.size(), at + static_cast<std::size_t>(0.5 * rate));
    for (std::size_t n = at; n < end; ++n) {
        const double t = static_cast<double>(n - at) / rate;
        phase += kTwoPi * (48.0 + 110.0 * std::exp(-t / 0.035)) / rate;
        const auto value =
            static_cast<float>(0.85 * std::exp(-t / 0.22) * edges(t, 0.5) * std::sin(phase));
        signal.left[n] += value;
        signal.right[n] += value;
    }
}

void addSnare(DemoSignal& signal, int rate, std::size_t at, Noise& noise) {
    const std::size_t end = std::min(signal.left.size(), at + static_cast<std::size_t>(0.3 * rate));
    for (std::size_t n = at; n < end; ++n) {
        const double t = static_cast<double>(n - at) / rate;
        const double body = 0.3 * std::exp(-t / 0.07) * std::sin(kTwoPi * 190.0 * t);
        const double fade = edges(t + kFadeSeconds, 0.3 + kFadeSeconds);
        signal.left[n] +=
            static_cast<float>((body + 0.45 * std::exp(-t / 0.05) * noise.next()) * fade);
        signal.right[n] +=
            static_cast<float>((body + 0.45 * std::exp(-t / 0.05) * noise.next()) * fade);
    }
}

void addChord(DemoSignal& signal, int rate, std::size_t from, std::size_t to) {
    // A minor: A3, C4, E4, spread a little across the stereo field.
    struct Note {
        double hertz, leftGain, rightGain;
    };
    constexpr Note kNotes[] = {{220.0, 0.22, 0.22}, {261.63, 0.26, 0.18}, {329.63, 0.18, 0.26}};
    const double length = static_cast<double>(to - from) / rate;
    for (std::size_t n = from; n < to; ++n) {
        const double t = static_cast<double>(n - from) / rate;
        const double envelope = std::min(1.0, t / 0.02) * std::exp(-t / 1.5) * edges(t, length);
        for (const Note& note : kNotes) {
            double tone = 0.0;
            for (int harmonic = 1; harmonic <= 4; ++harmonic)
                tone += std::sin(kTwoPi * note.hertz * harmonic * t) / (harmonic * harmonic);
            signal.left[n] += static_cast<float>(envelope * note.leftGain * tone);
            signal.right[n] += static_cast<float>(envelope * note.rightGain * tone);
        }
    }
}

}  // namespace

DemoSignal makeDemoSignal(double seconds, int sampleRate) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
    DemoSignal signal{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
    const auto at = [&](double share) {
        return std::min(frames, static_cast<std::size_t>(share * static_cast<double>(frames)));
    };
    const std::size_t drumsStart = at(kSweepShare);
    const std::size_t chordStart = at(kSweepShare + kDrumShare);
    addSweep(signal, sampleRate, 0, drumsStart);

    Noise noise;
    const double beat = (kDrumShare * static_cast<double>(frames)) / 4.0;
    for (int hit = 0; hit < 4; ++hit) {
        const auto start = drumsStart + static_cast<std::size_t>(beat * hit);
        if (hit % 2 == 0)
            addKick(signal, sampleRate, start);
        else
            addSnare(signal, sampleRate, start, noise);
    }
    addChord(signal, sampleRate, chordStart, frames);
    return signal;
}

}  // namespace host

#include "tests/bank/voicing_signals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace voicing {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t frameAt(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// A fixed-seed generator, so that every run hears the same noise.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state(seed) {}
    double uniform() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    }
    double white() { return uniform() * 2.0 - 1.0; }
    double gaussian() {
        const double u = std::max(uniform(), 1e-300);
        return std::sqrt(-2.0 * std::log(u)) * std::cos(kTwoPi * uniform());
    }

private:
    std::uint64_t state;
};

// A second-order section by the usual bilinear-transform recipes.
class Biquad {
public:
    static Biquad bandPass(double hertz, double q) {
        const double w = kTwoPi * hertz / kRate, alpha = std::sin(w) / (2.0 * q);
        return Biquad(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(w), 1.0 - alpha);
    }
    static Biquad highPass(double hertz, double q) {
        const double w = kTwoPi * hertz / kRate, alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        return Biquad((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c,
                      1.0 - alpha);
    }
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    Biquad(double b0_, double b1_, double b2_, double a0, double a1_, double a2_)
        : b0(b0_ / a0), b1(b1_ / a0), b2(b2_ / a0), a1(a1_ / a0), a2(a2_ / a0) {}
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// sum over k of amplitudes[k] * sin((k + 1) * phase), by the recurrence of
// the sines of multiple angles.
double harmonicSum(double phase, const std::vector<double>& amplitudes) {
    const double s1 = std::sin(phase), twoCos = 2.0 * std::cos(phase);
    double previous = 0.0, current = s1, sum = 0.0;
    for (const double amplitude : amplitudes) {
        sum += amplitude * current;
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

// Harmonics that stay below the highest frequency wanted.
std::size_t harmonicsBelow(double hertz, double highest) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(highest / hertz));
}

// Rises over attack, then holds until release before the end.
double gate(double t, double length, double attack, double release) {
    return std::clamp(std::min(t / attack, (length - t) / release), 0.0, 1.0);
}

// ---- the voice ----

struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel kA{730, 1090, 2440}, kE{530, 1840, 2480}, kI{270, 2290, 3010}, kO{570, 840, 2410},
    kU{300, 870, 2240};

enum class Consonant { none, s, sh, f, t };

struct Word {
    Consonant onset;
    std::vector<Vowel> syllables;
    Consonant coda;
    double pauseAfter;
};

struct Phrase {
    double startHertz, endHertz;
    std::vector<Word> words;
};

// What the voice does at every frame: loudness, pitch and formants.
struct VoiceTrack {
    std::vector<double> level, hertz;
    std::vector<Vowel> vowel;
    struct Burst {
        std::size_t start, length;
        Consonant kind;
    };
    std::vector<Burst> bursts;
    void hold(std::size_t frames) {
        for (std::size_t i = 0; i < frames; ++i) {
            level.push_back(0.0);
            hertz.push_back(hertz.empty() ? 120.0 : hertz.back());
            vowel.push_back(vowel.empty() ? kA : vowel.back());
        }
    }
};

constexpr double kSyllableSeconds = 0.17;
constexpr double kConsonantSeconds = 0.09;
constexpr double kPlosiveSeconds = 0.02;

double consonantSeconds(Consonant kind) {
    return kind == Consonant::none ? 0.0
           : kind == Consonant::t  ? kPlosiveSeconds
                                   : kConsonantSeconds;
}

void speakPhrase(VoiceTrack& track, const Phrase& phrase) {
    std::size_t syllables = 0, spoken = 0;
    for (const Word& word : phrase.words) syllables += word.syllables.size();
    for (const Word& word : phrase.words) {
        if (word.onset != Consonant::none) {
            const std::size_t length = frameAt(consonantSeconds(word.onset));
            track.bursts.push_back({track.level.size(), length, word.onset});
            track.hold(length);
        }
        const Vowel from = track.vowel.empty() ? word.syllables.front() : track.vowel.back();
        Vowel previous = from;
        const std::size_t perSyllable = frameAt(kSyllableSeconds);
        const std::size_t wordFrames = perSyllable * word.syllables.size();
        for (std::size_t s = 0; s < word.syllables.size(); ++s, ++spoken) {
            const Vowel& target = word.syllables[s];
            for (std::size_t i = 0; i < perSyllable; ++i) {
                const double u = static_cast<double>(i) / static_cast<double>(perSyllable);
                const double inWord = static_cast<double>(s * perSyllable + i) / kRate;
                // Syllables swell and dip; the word fades in and out.
                const double swell = 0.45 + 0.55 * std::sin(std::numbers::pi * u);
                track.level.push_back(
                    swell * gate(inWord, static_cast<double>(wordFrames) / kRate, 0.02, 0.04));
                // The pitch falls over the phrase, with an accent on each word's start.
                const double along =
                    (static_cast<double>(spoken) + u) / static_cast<double>(syllables);
                const double accent = s == 0 ? 1.0 + 0.08 * std::sin(std::numbers::pi * u) : 1.0;
                track.hertz.push_back(
                    (phrase.startHertz + (phrase.endHertz - phrase.startHertz) * along) * accent);
                const double glide = std::min(1.0, u / 0.3);
                track.vowel.push_back({previous.f1 + (target.f1 - previous.f1) * glide,
                                       previous.f2 + (target.f2 - previous.f2) * glide,
                                       previous.f3 + (target.f3 - previous.f3) * glide});
            }
            previous = target;
        }
        if (word.coda != Consonant::none) {
            const std::size_t length = frameAt(consonantSeconds(word.coda));
            track.bursts.push_back({track.level.size(), length, word.coda});
            track.hold(length);
        }
        track.hold(frameAt(word.pauseAfter));
    }
}

// Glottal pulses shaped by the formants: every harmonic below 7 kHz falls
// by 6 dB an octave and is lifted where it meets a formant.
void addVoiced(const VoiceTrack& track, std::vector<float>& out) {
    constexpr std::size_t kControlFrames = 32;
    constexpr double kBandwidths[] = {90.0, 120.0, 180.0};
    constexpr double kGains[] = {1.0, 0.55, 0.3};
    std::vector<double> amplitudes;
    double phase = 0.0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double hertz = track.hertz[n];
        if (n % kControlFrames == 0) {
            amplitudes.assign(harmonicsBelow(hertz, 7000.0), 0.0);
            const double formants[] = {track.vowel[n].f1, track.vowel[n].f2, track.vowel[n].f3};
            for (std::size_t k = 0; k < amplitudes.size(); ++k) {
                const double f = hertz * static_cast<double>(k + 1);
                double shape = 0.02;
                for (int i = 0; i < 3; ++i) {
                    const double off = (f - formants[i]) / (kBandwidths[i] / 2.0);
                    shape += kGains[i] / (1.0 + off * off);
                }
                amplitudes[k] = shape / static_cast<double>(k + 1);
            }
        }
        phase = std::fmod(phase + kTwoPi * hertz / kRate, kTwoPi);
        if (track.level[n] > 0.0)
            out[n] += static_cast<float>(track.level[n] * harmonicSum(phase, amplitudes));
    }
}

void addConsonants(const VoiceTrack& track, std::vector<float>& out, Noise& noise) {
    for (const VoiceTrack::Burst& burst : track.bursts) {
        Biquad filter = burst.kind == Consonant::s    ? Biquad::bandPass(6500.0, 2.0)
                        : burst.kind == Consonant::sh ? Biquad::bandPass(3200.0, 1.5)
                        : burst.kind == Consonant::f  ? Biquad::bandPass(5000.0, 0.5)
                                                      : Biquad::bandPass(4000.0, 1.0);
        const double gain = burst.kind == Consonant::f   ? 0.12
                            : burst.kind == Consonant::t ? 0.6
                                                         : 0.3;
        const double length = static_cast<double>(burst.length) / kRate;
        for (std::size_t i = 0; i < burst.length; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double shape =
                burst.kind == Consonant::t ? std::exp(-t / 0.006) : gate(t, length, 0.015, 0.025);
            out[burst.start + i] += static_cast<float>(gain * shape * filter.run(noise.white()));
        }
    }
}

// ---- the band ----

struct Note {
    double beat, beats, hertz;
};

constexpr double kBeatSeconds = 0.5;
constexpr double kMusicSeconds = 4.25;  // two bars and the last notes' fade

struct Pan {
    double left, right;
};

void addTo(TestSignal& signal, std::size_t n, double value, Pan pan) {
    if (n >= signal.left.size()) return;
    signal.left[n] += static_cast<float>(value * pan.left);
    signal.right[n] += static_cast<float>(value * pan.right);
}

// A plucked saw whose upper harmonics die first.
void addBass(TestSignal& signal) {
    constexpr Note kLine[] = {
        {0.0, 0.5, 55.0},  {0.5, 0.5, 55.0},  {1.0, 0.5, 110.0}, {1.5, 0.5, 55.0},
        {2.0, 0.5, 82.41}, {2.5, 0.5, 98.0},  {3.0, 0.5, 55.0},  {3.5, 0.5, 65.41},
        {4.0, 0.5, 43.65}, {4.5, 0.5, 43.65}, {5.0, 0.5, 87.31}, {5.5, 0.5, 43.65},
        {6.0, 0.5, 49.0},  {6.5, 0.5, 49.0},  {7.0, 0.5, 98.0},  {7.5, 0.5, 61.74},
    };
    for (const Note& note : kLine) {
        const std::size_t start = frameAt(note.beat * kBeatSeconds);
        const double length = note.beats * kBeatSeconds * 0.9;
        std::vector<double> weights(harmonicsBelow(note.hertz, 4000.0));
        std::vector<double> decays(weights.size()), amplitudes(weights.size());
        for (std::size_t k = 0; k < weights.size(); ++k) {
            weights[k] = 1.0 / static_cast<double>(k + 1);
            decays[k] = std::exp(-static_cast<double>(k + 1) / (0.12 * kRate));
        }
        double phase = 0.0;
        for (std::size_t i = 0; i < frameAt(length); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase = std::fmod(phase + kTwoPi * note.hertz / kRate, kTwoPi);
            for (std::size_t k = 0; k < weights.size(); ++k) {
                amplitudes[k] = weights[k];
                weights[k] *= decays[k];
            }
            const double shape = gate(t, length, 0.004, 0.02) * std::exp(-t / 0.35);
            addTo(signal, start + i, 0.24 * shape * harmonicSum(phase, amplitudes), {0.5, 0.5});
        }
    }
}

// Struck strings: bright at first, the fundamental lasting longest.
void addChords(TestSignal& signal) {
    struct Chord {
        double beat;
        double hertz[3];
    };
    constexpr Chord kChords[] = {{0.0, {220.0, 261.63, 329.63}},
                                 {2.0, {220.0, 261.63, 329.63}},
                                 {4.0, {174.61, 220.0, 261.63}},
                                 {6.0, {196.0, 246.94, 293.66}}};
    constexpr Pan kVoices[] = {{0.65, 0.35}, {0.5, 0.5}, {0.35, 0.65}};
    constexpr double kLength = 2.0 * kBeatSeconds;
    for (const Chord& chord : kChords) {
        for (int v = 0; v < 3; ++v) {
            const double hertz = chord.hertz[v];
            std::vector<double> weights(std::min<std::size_t>(10, harmonicsBelow(hertz, 12000.0)));
            std::vector<double> decays(weights.size());
            for (std::size_t k = 0; k < weights.size(); ++k) {
                weights[k] = std::pow(static_cast<double>(k + 1), -1.3);
                decays[k] = std::exp(-1.0 / (1.2 / static_cast<double>(k + 1) * kRate));
            }
            const std::size_t start = frameAt(chord.beat * kBeatSeconds);
            double phase = 0.0;
            for (std::size_t i = 0; i < frameAt(kLength); ++i) {
                const double t = static_cast<double>(i) / kRate;
                phase = std::fmod(phase + kTwoPi * hertz / kRate, kTwoPi);
                const double value = gate(t, kLength, 0.003, 0.05) * harmonicSum(phase, weights);
                for (std::size_t k = 0; k < weights.size(); ++k) weights[k] *= decays[k];
                addTo(signal, start + i, 0.09 * value, kVoices[v]);
            }
        }
    }
}

// A square wave with a little vibrato once a note has sounded a while.
void addLead(TestSignal& signal) {
    constexpr Note kTune[] = {{0.0, 1.0, 659.26}, {1.0, 0.5, 523.25}, {1.5, 0.5, 587.33},
                              {2.0, 1.0, 659.26}, {3.0, 1.0, 440.0},  {4.0, 1.0, 698.46},
                              {5.0, 0.5, 659.26}, {5.5, 0.5, 587.33}, {6.0, 1.0, 523.25},
                              {7.0, 1.0, 493.88}};
    for (const Note& note : kTune) {
        const double length = note.beats * kBeatSeconds * 0.92;
        std::vector<double> amplitudes(harmonicsBelow(note.hertz, 10000.0), 0.0);
        for (std::size_t k = 0; k < amplitudes.size(); k += 2)
            amplitudes[k] = 1.0 / static_cast<double>(k + 1);
        const std::size_t start = frameAt(note.beat * kBeatSeconds);
        double phase = 0.0;
        for (std::size_t i = 0; i < frameAt(length); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double vibrato = t > 0.15 ? 0.004 * std::sin(kTwoPi * 5.5 * (t - 0.15)) : 0.0;
            phase = std::fmod(phase + kTwoPi * note.hertz * (1.0 + vibrato) / kRate, kTwoPi);
            const double shape = gate(t, length, 0.008, 0.03) * (0.8 + 0.2 * std::exp(-t / 0.1));
            addTo(signal, start + i, 0.09 * shape * harmonicSum(phase, amplitudes), {0.4, 0.6});
        }
    }
}

void addDrums(TestSignal& signal, Noise& noise) {
    constexpr double kKicks[] = {0.0, 2.0, 2.5, 4.0, 6.0, 6.5};
    for (const double beat : kKicks) {
        const std::size_t start = frameAt(beat * kBeatSeconds);
        double phase = 0.0;
        for (std::size_t i = 0; i < frameAt(0.35); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += kTwoPi * (50.0 + 100.0 * std::exp(-t / 0.03)) / kRate;
            const double shape = gate(t, 0.35, 0.001, 0.05) * std::exp(-t / 0.18);
            addTo(signal, start + i, 0.55 * shape * std::sin(phase), {0.5, 0.5});
        }
    }
    for (int hit = 0; hit < 4; ++hit) {
        const std::size_t start = frameAt((1.0 + 2.0 * hit) * kBeatSeconds);
        Biquad rattle = Biquad::bandPass(3000.0, 0.7);
        for (std::size_t i = 0; i < frameAt(0.25); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double body = 0.25 * std::exp(-t / 0.06) * std::sin(kTwoPi * 185.0 * t);
            const double snap = 0.6 * std::exp(-t / 0.09) * rattle.run(noise.white());
            addTo(signal, start + i, gate(t, 0.25, 0.001, 0.03) * (body + snap), {0.55, 0.45});
        }
    }
    for (int hit = 0; hit < 16; ++hit) {
        const std::size_t start = frameAt(0.5 * hit * kBeatSeconds);
        Biquad hiss = Biquad::highPass(7000.0, 0.7);
        const double accent = hit % 2 == 0 ? 0.08 : 0.05;
        for (std::size_t i = 0; i < frameAt(0.12); ++i) {
            const double t = static_cast<double>(i) / kRate;
            addTo(signal, start + i,
                  accent * gate(t, 0.12, 0.0005, 0.02) * std::exp(-t / 0.03) *
                      hiss.run(noise.white()),
                  {0.7, 0.3});
        }
    }
}

}  // namespace

void scaleToPeak(std::initializer_list<std::vector<float>*> channels, double peak) {
    float largest = 0.0f;
    for (const std::vector<float>* channel : channels)
        for (const float value : *channel) largest = std::max(largest, std::fabs(value));
    if (largest == 0.0f) return;
    const auto gain = static_cast<float>(peak / static_cast<double>(largest));
    for (std::vector<float>* channel : channels)
        for (float& value : *channel) value *= gain;
}

TestSignal withSilence(TestSignal signal) {
    signal.signalFrames = signal.left.size();
    signal.left.resize(signal.signalFrames + frameAt(kSilenceSeconds), 0.0f);
    signal.right.resize(signal.left.size(), 0.0f);
    return signal;
}

TestSignal speechLike() {
    const std::vector<Phrase> phrases = {
        {128.0,
         98.0,
         {{Consonant::sh, {kO}, Consonant::none, 0.06},
          {Consonant::t, {kE, kI}, Consonant::s, 0.12},
          {Consonant::none, {kA, kU}, Consonant::none, 0.05},
          {Consonant::f, {kA, kI, kO}, Consonant::t, 0.45}}},
        {210.0,
         165.0,
         {{Consonant::s, {kI}, Consonant::none, 0.08},
          {Consonant::none, {kU, kA}, Consonant::sh, 0.10},
          {Consonant::t, {kO, kE}, Consonant::none, 0.07},
          {Consonant::f, {kA}, Consonant::s, 0.35}}},
    };
    VoiceTrack track;
    track.hold(frameAt(0.15));
    for (const Phrase& phrase : phrases) speakPhrase(track, phrase);

    TestSignal signal;
    std::vector<float> voice(track.level.size(), 0.0f);
    Noise noise(0x5eedf00dULL);
    addVoiced(track, voice);
    addConsonants(track, voice, noise);
    scaleToPeak({&voice}, kSpeechPeak);

    // The room: a soft, darkened hiss, independent in each ear.
    std::vector<double> room[2];
    double sum = 0.0;
    for (std::vector<double>& channel : room) {
        double smooth = 0.0;
        for (std::size_t n = 0; n < voice.size(); ++n) {
            smooth += 0.2 * (noise.gaussian() - smooth);
            channel.push_back(smooth);
            sum += smooth * smooth;
        }
    }
    const double roomGain = std::pow(10.0, -72.0 / 20.0) / std::sqrt(sum / (2.0 * voice.size()));
    for (std::size_t n = 0; n < voice.size(); ++n) {
        signal.left.push_back(voice[n] + static_cast<float>(roomGain * room[0][n]));
        signal.right.push_back(voice[n] + static_cast<float>(roomGain * room[1][n]));
    }
    return withSilence(std::move(signal));
}

TestSignal musicLike() {
    TestSignal signal;
    signal.left.assign(frameAt(kMusicSeconds), 0.0f);
    signal.right.assign(signal.left.size(), 0.0f);
    Noise noise(0xba5eba11ULL);
    addDrums(signal, noise);
    addBass(signal);
    addChords(signal);
    addLead(signal);
    // The last chord rings on: fade it out rather than cut it.
    const double length = static_cast<double>(signal.left.size()) / kRate;
    for (std::size_t n = 0; n < signal.left.size(); ++n) {
        const double fade = std::clamp((length - static_cast<double>(n) / kRate) / 0.25, 0.0, 1.0);
        signal.left[n] *= static_cast<float>(fade);
        signal.right[n] *= static_cast<float>(fade);
    }
    scaleToPeak({&signal.left, &signal.right}, kMusicPeak);
    return withSilence(std::move(signal));
}

TestSignal quietNoise() {
    TestSignal signal;
    Noise noise(0xc0ffeeULL);
    std::vector<double> samples(2 * static_cast<std::size_t>(kRate));
    double sum = 0.0;
    for (double& sample : samples) {
        sample = noise.gaussian();
        sum += sample * sample;
    }
    const double gain = std::pow(10.0, -60.0 / 20.0) / std::sqrt(sum / samples.size());
    for (std::size_t n = 0; n < samples.size(); n += 2) {
        signal.left.push_back(static_cast<float>(gain * samples[n]));
        signal.right.push_back(static_cast<float>(gain * samples[n + 1]));
    }
    signal.signalFrames = signal.left.size();
    return signal;
}

std::vector<Material> syntheticMaterials() {
    return {{"speech", speechLike(), false}, {"music", musicLike(), true}};
}

}  // namespace voicing

// Signals to judge factory programs on, made here: a voice speaking, a band
// playing and the hiss of a quiet room; recordings join them
// (voicing_recordings.h).
// Each is stereo and the same on every run; the voice and the band end in a
// second of digital silence, where a program must fall silent too.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace voicing {

struct TestSignal {
    std::vector<float> left, right;
    std::size_t signalFrames = 0;  // where the trailing silence begins
};

inline constexpr int kRate = 44100;
inline constexpr double kSilenceSeconds = 1.0;
// The peaks a voice and a finished mix come at: -6 and -1 dBFS.
inline constexpr double kSpeechPeak = 0.5;
inline constexpr double kMusicPeak = 0.89;

// A signal the check holds every program on, by the name its table shows.
struct Material {
    std::string name;
    TestSignal signal;
    bool spectrum = false;  // programs are told apart by their spectra on this one
};

// Two phrases of syllables with vowel formants, a falling pitch, sibilants
// and plosives, pauses between words with room noise at about -72 dBFS;
// peaks about -6 dBFS.
TestSignal speechLike();
// Two bars at 120 beats a minute: kick, snare and hats, a saw bass, piano-like
// chords and a square lead, spread across the stereo field; peaks about
// -1 dBFS.
TestSignal musicLike();
// A second of white noise at -60 dBFS RMS, independent in each channel; no
// silence after it.
TestSignal quietNoise();
// The voice and the band, the band's spectrum the one programs are told apart by.
std::vector<Material> syntheticMaterials();

// Scales every channel by one gain so that the largest sample is the peak.
void scaleToPeak(std::initializer_list<std::vector<float>*> channels, double peak);
// The signal with kSilenceSeconds of digital silence after it.
TestSignal withSilence(TestSignal signal);

}  // namespace voicing

// Signals to judge factory programs on, made here so that the check needs no
// recordings: a voice speaking, a band playing and the hiss of a quiet room.
// Each is stereo and the same on every run; the voice and the band end in a
// second of digital silence, where a program must fall silent too.
#pragma once

#include <cstddef>
#include <vector>

namespace voicing {

struct TestSignal {
    std::vector<float> left, right;
    std::size_t signalFrames = 0;  // where the trailing silence begins
};

inline constexpr int kRate = 44100;
inline constexpr double kSilenceSeconds = 1.0;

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

}  // namespace voicing

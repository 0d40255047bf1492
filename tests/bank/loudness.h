// Loudness as a loudness meter reads it (ITU-R BS.1770-4): each channel
// K-weighted, a shelf that lifts the top by 4 dB and a high-pass near 38 Hz,
// the mean squares of the channels summed with equal weight, and the
// integrated loudness gated: 400 ms blocks every 100 ms, none below -70 LKFS
// and none more than 10 LU below the mean of those left. The gates keep pauses
// and fades from counting, so two renders of the same passage compare by what
// is heard while it plays.
#pragma once

#include <array>
#include <vector>

namespace voicing {

struct BiquadCoefficients {
    double b0, b1, b2, a1, a2;  // a0 is 1
};

// The two stages of the K-weighting at a sample rate: the shelf, then the high-pass.
std::array<BiquadCoefficients, 2> kWeighting(double sampleRate);

// Integrated loudness in LKFS of the first frames of two channels; minus
// infinity when every block falls below the absolute gate.
double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          std::size_t frames, double sampleRate);

}  // namespace voicing

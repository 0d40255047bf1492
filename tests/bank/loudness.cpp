#include "tests/bank/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace voicing {

namespace {

// The analogue prototypes whose bilinear transforms give the standard's
// 48 kHz coefficients; the same prototypes serve every other rate.
constexpr double kShelfHertz = 1681.974450955533;
constexpr double kShelfGainDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kShelfBandGainExponent = 0.4996667741545416;
constexpr double kHighPassHertz = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;

constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
// The offset that makes a full-scale 997 Hz sine in one channel read -3.01 LKFS.
constexpr double kOffset = -0.691;

double loudness(double meanSquare) { return kOffset + 10.0 * std::log10(meanSquare); }

std::vector<double> kWeighted(const std::vector<float>& channel, std::size_t frames,
                              const std::array<BiquadCoefficients, 2>& stages) {
    std::vector<double> out(channel.begin(), channel.begin() + static_cast<std::ptrdiff_t>(frames));
    for (const BiquadCoefficients& c : stages) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& value : out) {
            const double y = c.b0 * value + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
            x2 = x1;
            x1 = value;
            y2 = y1;
            y1 = y;
            value = y;
        }
    }
    return out;
}

}  // namespace

std::array<BiquadCoefficients, 2> kWeighting(double sampleRate) {
    const double shelfK = std::tan(std::numbers::pi * kShelfHertz / sampleRate);
    const double vh = std::pow(10.0, kShelfGainDb / 20.0);
    const double vb = std::pow(vh, kShelfBandGainExponent);
    const double shelfA0 = 1.0 + shelfK / kShelfQ + shelfK * shelfK;
    const BiquadCoefficients shelf{(vh + vb * shelfK / kShelfQ + shelfK * shelfK) / shelfA0,
                                   2.0 * (shelfK * shelfK - vh) / shelfA0,
                                   (vh - vb * shelfK / kShelfQ + shelfK * shelfK) / shelfA0,
                                   2.0 * (shelfK * shelfK - 1.0) / shelfA0,
                                   (1.0 - shelfK / kShelfQ + shelfK * shelfK) / shelfA0};
    const double passK = std::tan(std::numbers::pi * kHighPassHertz / sampleRate);
    const double passA0 = 1.0 + passK / kHighPassQ + passK * passK;
    const BiquadCoefficients highPass{1.0, -2.0, 1.0, 2.0 * (passK * passK - 1.0) / passA0,
                                      (1.0 - passK / kHighPassQ + passK * passK) / passA0};
    return {shelf, highPass};
}

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          std::size_t frames, double sampleRate) {
    const std::array<BiquadCoefficients, 2> stages = kWeighting(sampleRate);
    const std::vector<double> channels[] = {kWeighted(left, frames, stages),
                                            kWeighted(right, frames, stages)};
    const auto block = static_cast<std::size_t>(std::lround(kBlockSeconds * sampleRate));
    const auto step = static_cast<std::size_t>(std::lround(kStepSeconds * sampleRate));
    // Each block's mean square, summed over the channels.
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= frames; start += step) {
        double sum = 0.0;
        for (const std::vector<double>& channel : channels)
            for (std::size_t n = start; n < start + block; ++n) sum += channel[n] * channel[n];
        blocks.push_back(sum / static_cast<double>(block));
    }
    const auto gatedMean = [&blocks](double gate) {
        double sum = 0.0;
        std::size_t count = 0;
        for (const double meanSquare : blocks) {
            if (meanSquare > 0.0 && loudness(meanSquare) > gate) {
                sum += meanSquare;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    const double ungated = gatedMean(kAbsoluteGate);
    if (ungated == 0.0) return -std::numeric_limits<double>::infinity();
    return loudness(gatedMean(std::max(kAbsoluteGate, loudness(ungated) + kRelativeGate)));
}

}  // namespace voicing

#include "parameters/parameter_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "parameters/parameter_model.h"
#include "parameters/text_primitives.h"

namespace parameters {

namespace {

// Room for any float printed in fixed notation.
constexpr int kScratchSize = 64;

void writeFixed(char* text, float value, int decimals) {
    char scratch[kScratchSize];
    const auto result =
        std::to_chars(scratch, scratch + kScratchSize - 1, static_cast<double>(value),
                      std::chars_format::fixed, decimals);
    *result.ptr = '\0';
    copyLimited(text, scratch, kMaxTextLength);
}

// Truncation toward zero that is defined for every float: values beyond the
// integer range saturate and NaN gives 0.
std::int64_t truncateSaturating(double value) {
    constexpr double kLimit = 4.0e18;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
    if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(value);
}

void writeFreq(char* text, float value, float sampleRate) {
    const float divisor = (1.0f - value) * 49.0f + 1.0f;
    const float quotient = sampleRate / divisor;
    const std::int64_t hertz = truncateSaturating(std::floor(static_cast<double>(quotient)));
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const auto clamped = static_cast<std::int32_t>(hertz > kMax   ? kMax
                                                   : hertz < kMin ? kMin
                                                                  : hertz);
    writeWhole(clamped, text, 6);
}

void writeMix(char* text, float value) {
    const std::int64_t wet = truncateSaturating(static_cast<double>(value * 100.0f));
    char scratch[kScratchSize];
    char* end = std::to_chars(scratch, scratch + 24, 100 - wet).ptr;
    *end++ = ':';
    end = std::to_chars(end, scratch + kScratchSize - 1, wet).ptr;
    *end = '\0';
    copyLimited(text, scratch, kMaxTextLength);
}

void writeInterpol(char* text, float value) {
    char scratch[kScratchSize];
    writePercent(scratch, value);
    copyLimited(text, scratch, kMaxTextLength);
}

}  // namespace

void formatText(int index, float value, float sampleRate, char* text, bool shortForm) {
    switch (index) {
        case kCutoff1:
        case kRezo1:
        case kCutoff2:
        case kRezo2: writeFixed(text, value * 100.0f, 0); return;
        case kBits:
            if (value == 1.0f)
                copyLimited(text, "Off", kMaxTextLength);
            else
                writeFixed(text, value * 30.0f + 2.0f, 1);
            return;
        case kFreq:
            if (value == 1.0f)
                copyLimited(text, "Off", kMaxTextLength);
            else
                writeFreq(text, value, sampleRate);
            return;
        case kMix: writeMix(text, value); return;
        case kFiltTyp1:
        case kFiltTyp2: copyLimited(text, value == 0.0f ? "LP" : "HP", kMaxTextLength); return;
        case kInterpol:
            if (value == 0.0f)
                copyLimited(text, "Off", kMaxTextLength);
            else
                writeInterpol(text, value);
            return;
        case kIPolType:
            if (value < 0.5f)
                copyLimited(text, "Lin", kMaxTextLength);
            else if (value < 1.0f)
                copyLimited(text, shortForm ? "Spl" : "Spline", kMaxTextLength);
            else
                copyLimited(text, "Sin", kMaxTextLength);
            return;
        case kRedType:
            if (value == 0.0f)
                copyLimited(text, shortForm ? "RE" : "Redu", kMaxTextLength);
            else
                copyLimited(text, shortForm ? "HD" : "Hard", kMaxTextLength);
            return;
        default: return;
    }
}

}  // namespace parameters

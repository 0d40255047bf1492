#include "host/raw/raw_render.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace host {

namespace {

constexpr vst::Int32 kFrames = 6000;
// Sizes that start blocks at every phase of a hold period.
constexpr std::array<vst::Int32, 5> kBlockSizes = {512, 1, 37, 300, 64};

constexpr const char* kColumns[kRenderColumns] = {
    "Cutoff1", "Rezo1",    "Bits",     "Freq",     "Cutoff2",  "Rezo2",
    "Mix",     "FiltTyp1", "FiltTyp2", "Interpol", "IPolType", "RedType",
};

//                 Cut1   Rez1   Bits   Freq   Cut2   Rez2   Mix   Typ1  Typ2  Ipol  IType Red
const RenderSetting kSettings[] = {
    {"default", {1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"lp-lp", {0.35f, 0.8f, 1.0f, 1.0f, 0.6f, 0.7f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"hp-hp", {0.3f, 0.5f, 1.0f, 1.0f, 0.45f, 0.9f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
    {"lp-hp", {0.5f, 0.95f, 1.0f, 1.0f, 0.2f, 0.3f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
    {"hp-lp", {0.1f, 0.2f, 1.0f, 1.0f, 0.8f, 0.99f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"bits-cut", {1.0f, 0.0f, 0.3f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"bits-floor", {1.0f, 0.0f, 0.3f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}},
    {"bits-two", {1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}},
    {"hold", {1.0f, 0.0f, 1.0f, 0.6f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"hold-linear", {1.0f, 0.0f, 1.0f, 0.6f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}},
    {"hold-linear-half", {1.0f, 0.0f, 1.0f, 0.9f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.2f, 0.0f}},
    {"hold-bspline", {1.0f, 0.0f, 1.0f, 0.6f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f}},
    {"hold-sine", {1.0f, 0.0f, 1.0f, 0.6f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f}},
    {"hold-50-sine", {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.7f, 1.0f, 0.0f}},
    {"mix-half", {0.4f, 0.6f, 0.2f, 0.3f, 0.7f, 0.5f, 0.5f, 0.0f, 1.0f, 0.8f, 0.5f, 1.0f}},
    {"everything", {0.25f, 0.97f, 0.15f, 0.8f, 0.3f, 0.96f, 0.8f, 1.0f, 0.0f, 0.6f, 1.0f, 0.0f}},
    {"out-of-range", {1.2f, -0.25f, 1.4f, -0.5f, 0.5f, 1.1f, 1.5f, 1.0f, 1.0f, 2.0f, 1.0f, 1.0f}},
};

// A sawtooth, a square and noise, with a hot stretch that drives the clip.
// Integers and exact float operations only: no C library function.
std::vector<float> makeInput() {
    std::vector<float> input(2 * static_cast<std::size_t>(kFrames));
    std::uint32_t state = 0x12345678u;
    for (vst::Int32 n = 0; n < kFrames; ++n) {
        state = state * 1664525u + 1013904223u;
        const auto noise = static_cast<float>(static_cast<std::int32_t>(state) >> 8) * 0x1p-23f;
        const float saw = static_cast<float>(n % 97) / 48.5f - 1.0f;
        const float square = (n / 40) % 2 == 0 ? 0.5f : -0.5f;
        const float gain = n >= kFrames * 3 / 4 ? 1.5f : 0.6f;
        input[2 * static_cast<std::size_t>(n)] = gain * (saw * 0.7f + noise * 0.3f);
        input[2 * static_cast<std::size_t>(n) + 1] = gain * (square * 0.8f - noise * 0.2f);
    }
    return input;
}

// The column of each of the plug-in's parameters, in its order; empty with
// the reason when the parameters and the columns do not pair up.
std::vector<std::size_t> columnOfEachParameter(const HostedEffect& effect, std::string& error) {
    std::vector<std::size_t> columns;
    for (vst::Int32 index = 0; index < effect.record()->numParams; ++index) {
        const std::string name = effect.parameterName(index);
        const auto found = std::find(std::begin(kColumns), std::end(kColumns), name);
        if (found == std::end(kColumns)) {
            error = "the plug-in's parameter '" + name + "' has no column in the render table";
            return {};
        }
        columns.push_back(static_cast<std::size_t>(found - std::begin(kColumns)));
    }
    for (std::size_t column = 0; column < kRenderColumns; ++column) {
        if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
            error = std::string("the plug-in has no parameter named '") + kColumns[column] + "'";
            return {};
        }
    }
    return columns;
}

}  // namespace

std::span<const RenderSetting> renderSettings() { return kSettings; }

const std::vector<float>& renderInput() {
    static const std::vector<float> input = makeInput();
    return input;
}

std::vector<float> renderSetting(HostedEffect& effect, const RenderSetting& setting,
                                 std::string& error, BlockProcessor process) {
    const std::vector<std::size_t> columns = columnOfEachParameter(effect, error);
    if (columns.empty()) return {};
    for (vst::Int32 index = 0; index < effect.record()->numParams; ++index)
        effect.setParameter(index, setting.values[columns[static_cast<std::size_t>(index)]]);
    const std::vector<float>& input = renderInput();
    std::vector<float> output(input.size());
    std::vector<float> inLeft, inRight, outLeft, outRight;
    vst::Int32 done = 0;
    for (std::size_t block = 0; done < kFrames; ++block) {
        const vst::Int32 frames = std::min(kBlockSizes[block % kBlockSizes.size()], kFrames - done);
        const auto count = static_cast<std::size_t>(frames);
        inLeft.assign(count, 0.0f);
        inRight.assign(count, 0.0f);
        outLeft.assign(count, 0.0f);
        outRight.assign(count, 0.0f);
        for (std::size_t i = 0; i < count; ++i) {
            inLeft[i] = input[2 * (static_cast<std::size_t>(done) + i)];
            inRight[i] = input[2 * (static_cast<std::size_t>(done) + i) + 1];
        }
        float* inputs[2] = {inLeft.data(), inRight.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        if (process != nullptr) {
            process(effect.record(), inputs, outputs, frames);
        } else {
            effect.processReplacing(inputs, outputs, frames);
        }
        for (std::size_t i = 0; i < count; ++i) {
            output[2 * (static_cast<std::size_t>(done) + i)] = outLeft[i];
            output[2 * (static_cast<std::size_t>(done) + i) + 1] = outRight[i];
        }
        done += frames;
    }
    return output;
}

}  // namespace host

// processReplacing at two block sizes for three settings, beside the plain
// form of the chain (engine/reference_chain.h) and two floors: a copy, and
// the two filters' state updates alone, whose chain of dependent float
// operations no exact form can beat (in series, and side by side as the
// product runs them).
// Reported in ns per frame and as a multiple of real time at 44.1 kHz; the
// library marks the inverted ns/frame counter with an "s".
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/filter_floor.h"
#include "bench/stereo_signal.h"
#include "engine/chain.h"
#include "engine/derived_values.h"
#include "engine/reference_chain.h"
#include "engine/resonant_filter.h"
#include "parameters/parameter_model.h"
#include "parameters/parameters.h"
#include "plugin/crumbler.h"

namespace {

using namespace engine;

constexpr double kSampleRate = 44100.0;

enum class Setting { kDefault, kHeavy, kSine };

const char* nameOf(Setting setting) {
    switch (setting) {
        case Setting::kDefault: return "default";
        case Setting::kHeavy: return "heavy";
        case Setting::kSine: return "sine";
    }
    return "";
}

struct ParameterValue {
    ParameterIndex index;
    float value;
};

// Every value is set, so that whatever bank the effect found when it was
// constructed does not change what is measured.
std::vector<ParameterValue> parametersOf(Setting setting) {
    if (setting == Setting::kDefault)
        return {{kCutoff1, 1.0f}, {kFiltTyp1, 0.0f}, {kRezo1, 0.0f},    {kBits, 1.0f},
                {kRedType, 0.0f}, {kFreq, 1.0f},     {kInterpol, 0.0f}, {kIPolType, 0.0f},
                {kCutoff2, 1.0f}, {kFiltTyp2, 0.0f}, {kRezo2, 0.0f},    {kMix, 1.0f}};
    return {{kCutoff1, 0.3f},  {kFiltTyp1, 1.0f},
            {kRezo1, 0.5f},    {kBits, 0.3f},
            {kRedType, 1.0f},  {kFreq, 0.5f},
            {kInterpol, 0.7f}, {kIPolType, setting == Setting::kSine ? 1.0f : 0.5f},
            {kCutoff2, 0.7f},  {kFiltTyp2, 0.0f},
            {kRezo2, 0.5f},    {kMix, 0.8f}};
}

// The same values in slot order, for the forms that take a program directly.
std::vector<float> programOf(Setting setting, Crumbler& effect) {
    std::vector<float> program(kNumSlots);
    for (const ParameterValue& p : parametersOf(setting)) effect.setParameter(p.index, p.value);
    for (int index = 0; index < kNumParams; ++index)
        program[static_cast<std::size_t>(parameters::kDescriptors[index].slot)] =
            effect.getParameter(index);
    return program;
}

void reportFrames(benchmark::State& state, std::size_t frames) {
    const double perIteration = static_cast<double>(frames);
    state.counters["ns/frame"] =
        benchmark::Counter(perIteration * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
    state.counters["xRealTime"] = benchmark::Counter(perIteration / kSampleRate,
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

std::unique_ptr<Crumbler> quietEffect() { return std::make_unique<Crumbler>(nullptr); }

void processReplacing(benchmark::State& state, Setting setting) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    auto effect = quietEffect();
    for (const ParameterValue& p : parametersOf(setting)) effect->setParameter(p.index, p.value);
    StereoSignal buffers(frames);
    for (auto _ : state) {
        effect->processReplacing(buffers.inputs, buffers.outputs, static_cast<vst::Int32>(frames));
        benchmark::DoNotOptimize(buffers.outLeft.data());
        benchmark::ClobberMemory();
    }
    reportFrames(state, frames);
}

void referenceForm(benchmark::State& state, Setting setting) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    auto effect = quietEffect();
    const std::vector<float> program = programOf(setting, *effect);
    ChainState chain;
    StereoSignal buffers(frames);
    for (auto _ : state) {
        reference::processChain(chain, program.data(), buffers.inputs, buffers.outputs,
                                static_cast<std::int32_t>(frames));
        benchmark::DoNotOptimize(buffers.outLeft.data());
        benchmark::ClobberMemory();
    }
    reportFrames(state, frames);
}

// Both filters in series with the heavy setting's coefficients, nothing else.
void filterFloor(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    FilterFloor filters;
    StereoSignal buffers(frames);
    for (auto _ : state) {
        filters.process(buffers, frames);
        benchmark::DoNotOptimize(buffers.outLeft.data());
        benchmark::ClobberMemory();
    }
    reportFrames(state, frames);
}

// The same two filters side by side in one register, as the product runs
// them. The output filter runs one sample behind here and two in the product;
// the lag does not change this floor, since the input filter feeds the output
// filter and nothing feeds back.
void interleavedFilterFloor(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    const float c1 = cutoffCoefficient(0.3f);
    const float c2 = cutoffCoefficient(0.7f);
    alignas(16) const float cutoffs[4] = {c1, c1, c2, c2};
    alignas(16) const float feedbacks[4] = {feedbackAmount(0.5f, c1), feedbackAmount(0.5f, c1),
                                            feedbackAmount(0.5f, c2), feedbackAmount(0.5f, c2)};
    const FilterLanes cutoff = filterLanes(cutoffs);
    const FilterLanes feedback = filterLanes(feedbacks);
    ResonantFilter first;
    ResonantFilter second;
    StereoSignal buffers(frames);
    for (auto _ : state) {
        FilterPairState both = loadFilters(first, second);
        Stereo between = stereoBoth(0.0f);
        for (std::size_t i = 0; i < frames; ++i) {
            const FilterLanes low =
                runFilters(both, filterLanes(stereo(buffers.left[i], buffers.right[i]), between),
                           cutoff, feedback);
            const Stereo y = outputHalf(low);
            buffers.outLeft[i] = leftOf(y);
            buffers.outRight[i] = rightOf(y);
            between = inputHalf(low);
        }
        storeFilters(first, second, both);
        benchmark::DoNotOptimize(buffers.outLeft.data());
        benchmark::ClobberMemory();
    }
    reportFrames(state, frames);
}

void copyFloor(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    StereoSignal buffers(frames);
    for (auto _ : state) {
        for (std::size_t i = 0; i < frames; ++i) {
            buffers.outLeft[i] = buffers.left[i];
            buffers.outRight[i] = buffers.right[i];
        }
        benchmark::DoNotOptimize(buffers.outLeft.data());
        benchmark::ClobberMemory();
    }
    reportFrames(state, frames);
}

void registerAll() {
    for (const Setting setting : {Setting::kDefault, Setting::kHeavy, Setting::kSine}) {
        benchmark::RegisterBenchmark((std::string("processReplacing/") + nameOf(setting)).c_str(),
                                     processReplacing, setting)
            ->Arg(64)
            ->Arg(512);
        benchmark::RegisterBenchmark((std::string("reference/") + nameOf(setting)).c_str(),
                                     referenceForm, setting)
            ->Arg(64)
            ->Arg(512);
    }
    benchmark::RegisterBenchmark("floor/filters", filterFloor)->Arg(64)->Arg(512);
    benchmark::RegisterBenchmark("floor/filters-interleaved", interleavedFilterFloor)
        ->Arg(64)
        ->Arg(512);
    benchmark::RegisterBenchmark("floor/copy", copyFloor)->Arg(64)->Arg(512);
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The editions side by side, each through its built library as a host
// reaches it: the VST 2.4 effect's processReplacing through its AEffect
// record, the LV2 instance's run through its descriptor, the VST3
// processor's process through the bundle's factory, the CLAP plug-in's
// process through its record with an empty event list, at the same settings
// and block sizes, in one run on one machine state. All run the same chain;
// the LV2 edition adds the reading of its twelve control ports once per
// block, the VST3 edition the walk over the block's (here empty) parameter
// changes and the output's silence flags, the CLAP edition the reading of
// its events. After the table of runs it prints each edition's cost per
// frame and the others' as a share of the
// VST 2.4 one's (medians of the repetitions, when asked for some).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_settings.h"
#include "bench/stereo_signal.h"
#include "hosting/box_routing.h"
#include "hosting/hosted_effect.h"
#include "parameters/parameters.h"
#include "harness/clap_plugin.h"
#include "harness/loaded_plugin.h"
#include "harness/loaded_vst3.h"
#include "harness/lv2_instance.h"
#include "hosting/vst3/parameter_changes.h"

namespace {

constexpr std::int64_t kBlockSizes[] = {64, 512};

void countFrames(benchmark::State& state, std::size_t frames) {
    state.counters["ns/frame"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void vstEdition(benchmark::State& state, const Setting& setting) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    std::unique_ptr<host::HostedEffect> effect = testing_support::startedEffect();
    for (int index = 0; index < kNumParams; ++index)
        effect->setParameter(index, setting.values[index]);
    StereoSignal signal(frames);
    for (auto _ : state) {
        effect->processReplacing(signal.inputs, signal.outputs, static_cast<vst::Int32>(frames));
        benchmark::DoNotOptimize(signal.outLeft.data());
        benchmark::ClobberMemory();
    }
    countFrames(state, frames);
}

void lv2Edition(benchmark::State& state, const Setting& setting) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    testing_support::Lv2Instance lv2;
    std::copy(std::begin(setting.values), std::end(setting.values), lv2.controls);
    StereoSignal signal(frames);
    lv2.activate();
    for (auto _ : state) {
        // A host connects its buffers before every run.
        lv2.connectAudio(signal.left.data(), signal.right.data(), signal.outLeft.data(),
                         signal.outRight.data());
        lv2.run(static_cast<std::uint32_t>(frames));
        benchmark::DoNotOptimize(signal.outLeft.data());
        benchmark::ClobberMemory();
    }
    countFrames(state, frames);
}

void vst3Edition(benchmark::State& state, const Setting& setting) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    std::unique_ptr<host::Vst3Instance> instance =
        testing_support::startedVst3Instance(44100.0, static_cast<int>(frames));
    // The setting as a host sends it: changes in a call without audio.
    host::ParameterChanges changes(kNumParams, 1);
    for (int index = 0; index < kNumParams; ++index)
        changes.add(static_cast<vst3::ParamID>(index), 0, setting.values[index]);
    instance->process(nullptr, nullptr, 0, &changes);
    StereoSignal signal(frames);
    for (auto _ : state) {
        instance->process(signal.inputs, signal.outputs, static_cast<vst3::Int32>(frames));
        benchmark::DoNotOptimize(signal.outLeft.data());
        benchmark::ClobberMemory();
    }
    countFrames(state, frames);
}

void clapEdition(benchmark::State& state, const Setting& setting) {
    const auto frames = static_cast<std::uint32_t>(state.range(0));
    std::unique_ptr<host::ClapInstance> clap = testing_support::activeClapInstance(frames);
    for (int index = 0; index < kNumParams; ++index)
        clap->queueValue(static_cast<clap::Id>(index),
                         static_cast<double>(setting.values[index]) *
                             clap->parameters()[static_cast<std::size_t>(index)].maxValue);
    StereoSignal signal(frames);
    for (auto _ : state) {
        clap->process(signal.inputs, signal.outputs, frames);
        benchmark::DoNotOptimize(signal.outLeft.data());
        benchmark::ClobberMemory();
    }
    countFrames(state, frames);
}

// The console's table, then each edition's cost per frame side by side.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto counter = run.counters.find("ns/frame");
            if (counter != run.counters.end())
                perFrame[run.run_name.function_name + "/" + run.run_name.args].push_back(
                    counter->second.value);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %13s %13s %13s %13s %8s %8s %8s\n", "setting/block", "VST ns/frame",
                    "LV2 ns/frame", "VST3 ns/frame", "CLAP ns/frame", "LV2/VST", "VST3/VST",
                    "CLAP/VST");
        for (const auto& [name, values] : perFrame) {
            if (name.rfind("vst/", 0) != 0) continue;
            const auto lv2 = perFrame.find("lv2/" + name.substr(4));
            const auto vst3 = perFrame.find("vst3/" + name.substr(4));
            const auto clap = perFrame.find("clap/" + name.substr(4));
            if (lv2 == perFrame.end() || vst3 == perFrame.end() || clap == perFrame.end()) continue;
            const double vst = median(values);
            const double lv2Cost = median(lv2->second);
            const double vst3Cost = median(vst3->second);
            const double clapCost = median(clap->second);
            std::printf("%-14s %13.3f %13.3f %13.3f %13.3f %7.1f%% %7.1f%% %7.1f%%\n",
                        name.substr(4).c_str(), vst, lv2Cost, vst3Cost, clapCost,
                        100.0 * lv2Cost / vst, 100.0 * vst3Cost / vst, 100.0 * clapCost / vst);
        }
    }

private:
    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle]
                                      : (values[middle - 1] + values[middle]) / 2.0;
    }

    std::map<std::string, std::vector<double>> perFrame;
};

}  // namespace

int main(int argc, char** argv) {
    // The VST 2.4 edition finds no bank here: its boxes go to standard error.
    host::routeErrorBoxesToStandardError();
    // The editions run one after the other, so that all see the same machine.
    for (const Setting& setting : kSettings) {
        for (const std::int64_t frames : kBlockSizes) {
            const std::string name = std::string(setting.name);
            benchmark::RegisterBenchmark(("vst/" + name).c_str(), vstEdition, setting)->Arg(frames);
            benchmark::RegisterBenchmark(("lv2/" + name).c_str(), lv2Edition, setting)->Arg(frames);
            benchmark::RegisterBenchmark(("vst3/" + name).c_str(), vst3Edition, setting)
                ->Arg(frames);
            benchmark::RegisterBenchmark(("clap/" + name).c_str(), clapEdition, setting)
                ->Arg(frames);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

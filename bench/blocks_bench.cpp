// What a block costs at the sizes hosts run, against the floor: the built
// Crumbler2.so through its AEffect record, as a host reaches it, at blocks of
// 32, 64 and 512 frames for the benchmark settings, and the filters' floor at
// the same sizes. Beside them, a 512-frame block with a parameter change
// every 64 frames, split there as a sample-accurate host splits it, against
// the same block with one change. --before=PATH runs another build's
// Crumbler2.so (one built from an earlier commit, say) beside this one in the
// same run, so that both see the same machine.
//
// After the table of runs come each library's cost per frame as a multiple of
// the floor's at the same block size, and the split block's cost as a
// multiple of the unsplit one's: medians of the repetitions, when asked for
// some.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_settings.h"
#include "bench/filter_floor.h"
#include "bench/stereo_signal.h"
#include "harness/loaded_plugin.h"
#include "hosting/box_routing.h"
#include "hosting/hosted_effect.h"
#include "parameters/parameters.h"

namespace {

constexpr std::int64_t kBlockSizes[] = {32, 64, 512};

// The automated block and where a sample-accurate host splits it.
constexpr std::int64_t kAutomatedBlock = 512;
constexpr std::int64_t kChangeInterval = 64;
// The parameter that moves, and by how much: its filter's coefficients are
// derived afresh at every change, the most a change can cost.
constexpr ParameterIndex kMovingParameter = kCutoff1;
constexpr float kMovement = 0.01f;

struct Library {
    std::string label;
    std::shared_ptr<host::PluginLibrary> plugin;
};

std::unique_ptr<host::HostedEffect> startedAt(const Library& library, const Setting& setting) {
    std::string error;
    std::unique_ptr<host::HostedEffect> effect = host::HostedEffect::create(library.plugin, error);
    if (!effect) throw std::runtime_error(error);
    effect->start();
    for (int index = 0; index < kNumParams; ++index)
        effect->setParameter(index, setting.values[index]);
    return effect;
}

void countFrames(benchmark::State& state, std::int64_t frames) {
    state.counters["ns/frame"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void wholeBlocks(benchmark::State& state, const Library& library, const Setting& setting) {
    const std::int64_t frames = state.range(0);
    const std::unique_ptr<host::HostedEffect> effect = startedAt(library, setting);
    StereoSignal signal(static_cast<std::size_t>(frames));
    for (auto _ : state) {
        effect->processReplacing(signal.inputs, signal.outputs, static_cast<vst::Int32>(frames));
        benchmark::DoNotOptimize(signal.outLeft.data());
        benchmark::ClobberMemory();
    }
    countFrames(state, frames);
}

// kAutomatedBlock frames in pieces of state.range(0), each after a change of
// the moving parameter: one piece is the unsplit block.
void automatedBlock(benchmark::State& state, const Library& library, const Setting& setting) {
    const std::int64_t piece = state.range(0);
    const std::unique_ptr<host::HostedEffect> effect = startedAt(library, setting);
    const float resting = setting.values[kMovingParameter];
    const float moved = resting >= kMovement ? resting - kMovement : resting + kMovement;
    bool atRest = false;
    StereoSignal signal(static_cast<std::size_t>(kAutomatedBlock));
    for (auto _ : state) {
        for (std::int64_t first = 0; first < kAutomatedBlock; first += piece) {
            effect->setParameter(kMovingParameter, atRest ? moved : resting);
            atRest = !atRest;
            float* inputs[2] = {signal.inputs[0] + first, signal.inputs[1] + first};
            float* outputs[2] = {signal.outputs[0] + first, signal.outputs[1] + first};
            effect->processReplacing(inputs, outputs, static_cast<vst::Int32>(piece));
        }
        benchmark::DoNotOptimize(signal.outLeft.data());
        benchmark::ClobberMemory();
    }
    countFrames(state, kAutomatedBlock);
}

void floor(benchmark::State& state) {
    const std::int64_t frames = state.range(0);
    FilterFloor filters;
    StereoSignal signal(static_cast<std::size_t>(frames));
    for (auto _ : state) {
        filters.process(signal, static_cast<std::size_t>(frames));
        benchmark::DoNotOptimize(signal.outLeft.data());
        benchmark::ClobberMemory();
    }
    countFrames(state, frames);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double minimum(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

// The console's table, then the ratios: from the medians of the
// repetitions, and from their minimums, which a busy machine disturbs least.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::string> libraryLabels)
        : labels(std::move(libraryLabels)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const auto counter = run.counters.find("ns/frame");
            if (counter == run.counters.end()) continue;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            // The repetitions themselves, or only their statistics when the
            // library is told to report aggregates alone.
            if (run.run_type == Run::RT_Iteration)
                repetitions[name].push_back(counter->second.value);
            else
                aggregates[name + "_" + run.aggregate_name] = counter->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* statistic : {"median", "min"}) {
            printRatios(statistic);
            printSplits(statistic);
        }
    }

private:
    void printRatios(const std::string& statistic) const {
        std::printf("\nns/frame over the floor's at the same block size (%s)\n", statistic.c_str());
        std::printf("%-8s %6s", "library", "block");
        for (const Setting& setting : kSettings) std::printf(" %8s", setting.name);
        std::printf(" %10s\n", "floor ns");
        for (const std::string& label : labels) {
            for (const std::int64_t frames : kBlockSizes) {
                const std::string size = std::to_string(frames);
                const double floorCost = cost("floor/" + size, statistic);
                std::printf("%-8s %6s", label.c_str(), size.c_str());
                for (const Setting& setting : kSettings)
                    std::printf(" %8.3f", cost(label + "/" + setting.name + "/" + size, statistic) /
                                              floorCost);
                std::printf(" %10.3f\n", floorCost);
            }
        }
    }

    void printSplits(const std::string& statistic) const {
        std::printf("\n%lld frames at a change every %lld over the same with one change (%s)\n",
                    static_cast<long long>(kAutomatedBlock),
                    static_cast<long long>(kChangeInterval), statistic.c_str());
        std::printf("%-8s %6s", "library", "");
        for (const Setting& setting : kSettings) std::printf(" %8s", setting.name);
        std::printf("\n");
        for (const std::string& label : labels) {
            std::printf("%-8s %6s", label.c_str(), "");
            for (const Setting& setting : kSettings) {
                const std::string name = label + "/automated-" + setting.name + "/";
                std::printf(" %8.3f", cost(name + std::to_string(kChangeInterval), statistic) /
                                          cost(name + std::to_string(kAutomatedBlock), statistic));
            }
            std::printf("\n");
        }
    }

    // NaN for a run that was filtered out.
    double cost(const std::string& name, const std::string& statistic) const {
        const auto found = repetitions.find(name);
        if (found != repetitions.end())
            return statistic == "min" ? minimum(found->second) : median(found->second);
        const auto aggregate = aggregates.find(name + "_" + statistic);
        return aggregate == aggregates.end() ? std::numeric_limits<double>::quiet_NaN()
                                             : aggregate->second;
    }

    std::vector<std::string> labels;
    std::map<std::string, std::vector<double>> repetitions;
    std::map<std::string, double> aggregates;
};

benchmark::internal::Benchmark* withMinimum(benchmark::internal::Benchmark* benchmark) {
    return benchmark->ComputeStatistics("min", minimum);
}

// Takes --before=PATH out of the arguments, leaving the library's own.
std::string takeBeforePath(int& argc, char** argv) {
    constexpr std::string_view kOption = "--before=";
    std::string path;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, kOption.size()) == kOption)
            path = std::string(argument.substr(kOption.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    // The plug-in finds no bank here: its boxes go to standard error.
    host::routeErrorBoxesToStandardError();
    const std::string beforePath = takeBeforePath(argc, argv);
    std::vector<Library> libraries;
    if (!beforePath.empty()) {
        std::string error;
        std::shared_ptr<host::PluginLibrary> before = host::PluginLibrary::open(beforePath, error);
        if (!before) {
            std::fprintf(stderr, "blocks_bench: %s\n", error.c_str());
            return 1;
        }
        libraries.push_back({"before", before});
    }
    libraries.push_back({"built", testing_support::builtPlugin()});

    // Each size runs the libraries and the floor one after the other, so
    // that they see the same machine.
    for (const std::int64_t frames : kBlockSizes) {
        for (const Setting& setting : kSettings)
            for (const Library& library : libraries)
                withMinimum(
                    benchmark::RegisterBenchmark((library.label + "/" + setting.name).c_str(),
                                                 wholeBlocks, library, setting))
                    ->Arg(frames);
        withMinimum(benchmark::RegisterBenchmark("floor", floor))->Arg(frames);
    }
    for (const Setting& setting : kSettings)
        for (const Library& library : libraries)
            withMinimum(
                benchmark::RegisterBenchmark((library.label + "/automated-" + setting.name).c_str(),
                                             automatedBlock, library, setting))
                ->Arg(kAutomatedBlock)
                ->Arg(kChangeInterval);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<std::string> labels;
    for (const Library& library : libraries) labels.push_back(library.label);
    RatioReporter reporter(labels);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

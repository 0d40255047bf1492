// The cost of sharing one process between many instances, as a host with one
// track per processing thread shares it: N instances of the built plug-in,
// each on a thread of its own in this process, against N processes of one
// instance each, at the same moment for all N, at several block sizes. Both
// ways run in every repetition, one after the other in alternating order, so
// that the machine's drift reaches both; the table gives medians.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "bench/scale_runs.h"
#include "hosting/box_routing.h"

namespace {

struct Options {
    std::vector<int> instanceCounts;
    std::vector<int> blockSizes{32, 64, 512};
    double seconds = 0.5;
    int repetitions = 5;
    bool pinned = false;
    bool createOnThreads = false;
};

void printUsage(std::FILE* stream) {
    std::fputs(
        "usage: scale_bench [--instances N,N,...] [--blocks N,N,...] [--seconds S]\n"
        "                   [--repetitions R] [--pin] [--create-on-threads]\n"
        "  --instances    how many instances share the machine (1,2,4,8 and the core count)\n"
        "  --blocks       block sizes in frames (32,64,512)\n"
        "  --seconds      wall time of each run (0.5)\n"
        "  --repetitions  runs of each way per count and block; the table gives medians (5)\n"
        "  --pin          thread or process i on core i (hosts pin nothing)\n"
        "  --create-on-threads  each thread creates its own instance (else the main thread\n"
        "                 creates them all first, as a host does)\n",
        stream);
}

int coreCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

bool parseCount(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// Counts separated by commas, each once, in increasing order.
bool parseList(std::string_view text, std::vector<int>& values) {
    std::set<int> distinct;
    while (true) {
        const std::size_t comma = text.find(',');
        int value = 0;
        if (!parseCount(text.substr(0, comma), value)) return false;
        distinct.insert(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    values.assign(distinct.begin(), distinct.end());
    return true;
}

bool parseSeconds(std::string_view text, double& seconds) {
    const std::string copy(text);
    char* end = nullptr;
    seconds = std::strtod(copy.c_str(), &end);
    return !copy.empty() && *end == '\0' && seconds > 0.0 && seconds <= 60.0;
}

// False, after saying why, when the arguments make no sense.
bool parseOptions(int argc, char** argv, Options& options) {
    parseList("1,2,4,8," + std::to_string(coreCount()), options.instanceCounts);
    const std::pair<std::string_view, std::function<bool(std::string_view)>> valueOptions[] = {
        {"--instances",
         [&](std::string_view text) { return parseList(text, options.instanceCounts); }},
        {"--blocks", [&](std::string_view text) { return parseList(text, options.blockSizes); }},
        {"--seconds", [&](std::string_view text) { return parseSeconds(text, options.seconds); }},
        {"--repetitions",
         [&](std::string_view text) { return parseCount(text, options.repetitions); }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--pin") {
            options.pinned = true;
            continue;
        }
        if (flag == "--create-on-threads") {
            options.createOnThreads = true;
            continue;
        }
        const auto option = std::find_if(std::begin(valueOptions), std::end(valueOptions),
                                         [&](const auto& known) { return known.first == flag; });
        if (option == std::end(valueOptions)) {
            std::fprintf(stderr, "scale_bench: unknown option '%s'\n", argv[i]);
            printUsage(stderr);
            return false;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        ++i;
        if (!option->second(value)) {
            std::fprintf(stderr, "scale_bench: cannot use '%s' with '%s'\n", argv[i - 1], value);
            printUsage(stderr);
            return false;
        }
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The run's figure: the median over its instances of ns per frame.
double perInstance(const scale::RunResult& result) {
    std::vector<double> costs;
    for (const scale::InstanceRun& run : result.instances)
        costs.push_back(run.nanosecondsPerFrame());
    return median(costs);
}

// One row of the table: each repetition's figure for both ways.
struct Row {
    int instances;
    int blockFrames;
    std::vector<double> oneProcess, processes;
};

void printHeader(const Options& options) {
    std::printf(
        "scale_bench: Crumbler2.so at the heavy setting, stereo, 44.1 kHz; %d cores;\n"
        "%.2f s per run, %d repetitions of each way, interleaved; threads and processes %s;\n"
        "instances created %s.\n"
        "ns/frame: an instance's busy wall time / the frames it processed, median over the\n"
        "instances of a run, then over the repetitions. ratio: one process / N processes;\n"
        "its range is over the repetitions.\n\n",
        coreCount(), options.seconds, options.repetitions,
        options.pinned ? "pinned, i on core i" : "not pinned",
        options.createOnThreads ? "each on its own thread"
                                : "on the main thread before the runs start");
    std::printf("%4s %6s %12s %12s %7s %13s\n", "N", "block", "one process", "N processes", "ratio",
                "ratio range");
    std::printf("%4s %6s %12s %12s\n", "", "", "ns/frame", "ns/frame");
}

void printRow(const Row& row) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < row.oneProcess.size(); ++i)
        ratios.push_back(row.oneProcess[i] / row.processes[i]);
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    const double threads = median(row.oneProcess);
    const double processes = median(row.processes);
    std::printf("%4d %6d %12.2f %12.2f %7.3f %6.3f-%.3f\n", row.instances, row.blockFrames, threads,
                processes, threads / processes, *lowest, *highest);
}

int runBenchmark(const Options& options) {
    std::vector<Row> rows;
    for (const int instances : options.instanceCounts)
        for (const int blockFrames : options.blockSizes)
            rows.push_back({instances, blockFrames, {}, {}});
    std::set<std::string> messages;
    const auto keepMessages = [&](const scale::RunResult& result) {
        messages.insert(result.messages.begin(), result.messages.end());
    };
    for (int repetition = 0; repetition < options.repetitions; ++repetition) {
        std::fprintf(stderr, "scale_bench: repetition %d of %d\n", repetition + 1,
                     options.repetitions);
        for (Row& row : rows) {
            const scale::RunRequest request{row.instances, row.blockFrames, options.seconds,
                                            options.pinned, options.createOnThreads};
            // Alternating which way goes first cancels what the order does.
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn + repetition) % 2 == 0) {
                    const scale::RunResult result = scale::runInOneProcess(request);
                    row.oneProcess.push_back(perInstance(result));
                    keepMessages(result);
                } else {
                    const scale::RunResult result = scale::runInProcesses(request);
                    row.processes.push_back(perInstance(result));
                    keepMessages(result);
                }
            }
        }
    }
    printHeader(options);
    for (const Row& row : rows) printRow(row);
    if (!messages.empty()) {
        std::fputs("\nThe plug-in wrote to standard error (each line once):\n", stderr);
        for (const std::string& message : messages) std::fprintf(stderr, "  %s\n", message.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Where nothing is installed, the plug-in's load errors go to standard
    // error, not into a box that waits for a click; the workers inherit this.
    host::routeErrorBoxesToStandardError();
    const bool worker = argc > 1 && std::strcmp(argv[1], scale::kWorkerFlag) == 0;
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    Options options;
    if (!worker && !parseOptions(argc, argv, options)) return 2;
    try {
        return worker ? scale::workerMain(argc - 2, argv + 2) : runBenchmark(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

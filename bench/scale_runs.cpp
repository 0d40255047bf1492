#include "bench/scale_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "harness/loaded_plugin.h"

extern char** environ;

namespace scale {

namespace {

// A worker writes this byte when its instance is warm and waiting, then
// waits for the end of standard input: the parent closes the pipe's one
// write end to release every worker at once.
constexpr char kReady = 'R';

std::string thisProgram() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) throw std::runtime_error("scale_bench: cannot find its own program file");
    return std::string(path, static_cast<std::size_t>(length));
}

void checked(int result, const char* what) {
    if (result != 0) throw std::runtime_error(std::string("scale_bench: ") + what + " failed");
}

std::string readToEnd(int descriptor) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

struct Worker {
    pid_t pid = -1;
    int report = -1;  // the read end of the worker's standard output
};

Worker spawnWorker(const std::string& program, const RunRequest& request, int index,
                   int startDescriptor) {
    int report[2];
    checked(::pipe2(report, O_CLOEXEC), "pipe2");
    posix_spawn_file_actions_t actions;
    checked(::posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    ::posix_spawn_file_actions_adddup2(&actions, startDescriptor, STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    const std::string block = std::to_string(request.blockFrames);
    const std::string seconds = std::to_string(request.seconds);
    const std::string core = std::to_string(request.pinned ? index : -1);
    const char* arguments[] = {program.c_str(), kWorkerFlag,  block.c_str(),
                               seconds.c_str(), core.c_str(), nullptr};
    Worker worker;
    const int spawned = ::posix_spawn(&worker.pid, program.c_str(), &actions, nullptr,
                                      const_cast<char* const*>(arguments), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    if (spawned != 0) {
        ::close(report[0]);
        throw std::runtime_error("scale_bench: cannot start a worker process");
    }
    worker.report = report[0];
    return worker;
}

// The worker's report: "FRAMES NANOSECONDS" on the first line, then the
// plug-in's messages, one per line.
bool readReport(const std::string& text, InstanceRun& run, std::set<std::string>& messages) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line)) return false;
    if (std::sscanf(line.c_str(), "%" SCNu64 " %" SCNd64, &run.frames, &run.busyNanoseconds) != 2)
        return false;
    while (std::getline(lines, line)) messages.insert(line);
    return run.frames > 0;
}

}  // namespace

RunResult runInOneProcess(const RunRequest& request) {
    testing_support::builtPlugin();  // a library that does not load throws here, not on a thread
    RunResult result;
    result.instances.resize(static_cast<std::size_t>(request.instances));
    std::vector<std::unique_ptr<host::HostedEffect>> effects(result.instances.size());
    if (!request.createOnThreads)
        for (auto& effect : effects) effect = heavyInstance(request.blockFrames, result.messages);

    std::atomic<int> ready{0};
    std::atomic<bool> released{false};
    std::atomic<bool> unpinned{false};
    const auto waitForStart = [&] {
        ready.fetch_add(1);
        ready.notify_one();
        released.wait(false);
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        threads.emplace_back([&, i] {
            if (request.pinned && !pinToCore(static_cast<unsigned>(i))) unpinned = true;
            if (request.createOnThreads)
                effects[i] = heavyInstance(request.blockFrames, result.messages);
            result.instances[i] =
                processFor(*effects[i], request.blockFrames, request.seconds, waitForStart);
        });
    }
    for (int seen = ready.load(); seen < request.instances; seen = ready.load()) ready.wait(seen);
    released.store(true);
    released.notify_all();
    for (std::thread& thread : threads) thread.join();
    if (unpinned) throw std::runtime_error("scale_bench: cannot bind a thread to its core");
    return result;
}

RunResult runInProcesses(const RunRequest& request) {
    static const std::string program = thisProgram();
    int start[2];
    checked(::pipe2(start, O_CLOEXEC), "pipe2");
    std::vector<Worker> workers;
    std::string failure;
    try {
        for (int i = 0; i < request.instances; ++i)
            workers.push_back(spawnWorker(program, request, i, start[0]));
    } catch (const std::runtime_error& error) {
        failure = error.what();
    }
    ::close(start[0]);
    for (const Worker& worker : workers) {
        char byte = 0;
        if (::read(worker.report, &byte, 1) != 1 || byte != kReady)
            failure = "scale_bench: a worker process stopped before it was ready";
    }
    ::close(start[1]);  // every worker starts now

    RunResult result;
    for (const Worker& worker : workers) {
        const std::string report = readToEnd(worker.report);
        ::close(worker.report);
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        InstanceRun run;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            !readReport(report, run, result.messages))
            failure = "scale_bench: a worker process failed";
        result.instances.push_back(run);
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    return result;
}

int workerMain(int argc, char** argv) {
    const int blockFrames = argc == 3 ? std::atoi(argv[0]) : 0;
    const double seconds = argc == 3 ? std::atof(argv[1]) : 0.0;
    const int core = argc == 3 ? std::atoi(argv[2]) : -1;
    if (blockFrames <= 0 || !(seconds > 0.0)) {
        std::fputs("scale_bench --worker BLOCK SECONDS CORE: started by scale_bench itself\n",
                   stderr);
        return 2;
    }
    if (core >= 0 && !pinToCore(static_cast<unsigned>(core))) {
        std::fputs("scale_bench: cannot bind a worker process to its core\n", stderr);
        return 1;
    }
    std::set<std::string> messages;
    const std::unique_ptr<host::HostedEffect> effect = heavyInstance(blockFrames, messages);
    const InstanceRun run = processFor(*effect, blockFrames, seconds, [] {
        const char ready = kReady;
        if (::write(STDOUT_FILENO, &ready, 1) != 1) std::exit(1);
        char byte;  // the parent writes nothing: the read ends when it closes the pipe
        while (::read(STDIN_FILENO, &byte, 1) > 0) continue;
    });
    std::printf("%" PRIu64 " %" PRId64 "\n", run.frames, run.busyNanoseconds);
    for (const std::string& message : messages) std::printf("%s\n", message.c_str());
    return 0;
}

}  // namespace scale

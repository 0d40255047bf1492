// The two ways the scale benchmark shares a machine between instances, each
// at the same moment for all of them: threads of one process, one instance
// each, and processes of one instance each, this program started again in
// its worker mode.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "bench/scale_instance.h"

namespace scale {

struct RunRequest {
    int instances = 1;
    int blockFrames = 64;
    double seconds = 0.5;
    bool pinned = false;           // thread or process i on core i
    bool createOnThreads = false;  // else all on the calling thread first, as a host does
};

// What each instance did, and what the plug-in wrote to standard error.
struct RunResult {
    std::vector<InstanceRun> instances;
    std::set<std::string> messages;
};

// One process: the instances on threads of their own, released together.
RunResult runInOneProcess(const RunRequest& request);

// One process per instance, all released together once every one is ready.
// Throws std::runtime_error when a process cannot be started or fails.
RunResult runInProcesses(const RunRequest& request);

// The worker mode's main: ARGS are the block size, the wall time in seconds
// and the core to bind to (-1 for none). Reports to standard output.
int workerMain(int argc, char** argv);
inline constexpr const char* kWorkerFlag = "--worker";

}  // namespace scale

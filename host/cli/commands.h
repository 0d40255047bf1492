// The subcommands of crumbler-host. Each lives in its own file and takes the
// arguments after its name; it returns the process's exit status.
#pragma once

#include <span>

namespace host {

using Arguments = std::span<char* const>;

int runInfo(Arguments args);
int runRender(Arguments args);
int runDemoSignal(Arguments args);
int runBank(Arguments args);
int runEditor(Arguments args);
int runSnapshot(Arguments args);

struct Command {
    const char* name;
    const char* usage;    // arguments after the name
    const char* summary;  // one line for the help text
    int (*run)(Arguments args);
};

}  // namespace host

// crumbler-host: a small generic VST 2.4 host for the command line.
#include <cstdio>
#include <cstring>

#include "host/commands.h"

namespace {

constexpr host::Command kCommands[] = {
    {"info", "PLUGIN.so [--json]", "identity, channels, parameters and programs", host::runInfo},
    {"bank", "write TABLE OUT.fxb | show FILE.fxb",
     "write a VST 2 bank from its text table, or list a bank", host::runBank},
};

void printUsage(std::FILE* stream) {
    std::fputs("usage: crumbler-host COMMAND ARGS...\n\ncommands:\n", stream);
    for (const host::Command& command : kCommands)
        std::fprintf(stream, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
        printUsage(stdout);
        return 0;
    }
    for (const host::Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(host::Arguments(argv + 2, static_cast<std::size_t>(argc - 2)));
    }
    std::fprintf(stderr, "crumbler-host: unknown command '%s' (try --help)\n", argv[1]);
    return 2;
}

// crumbler-host: a small plug-in host for the command line. It opens what
// hosting/ opens (VST 2.4 modules, LV2 bundles) and shows, renders, plots
// and drives their editors.
#include <cstdio>
#include <cstring>

#include "hosting/box_routing.h"
#include "host/cli/commands.h"

namespace {

constexpr host::Command kCommands[] = {
    {"info", "PLUGIN [--json]", "identity, channels, parameters and programs", host::runInfo},
    {"render",
     "PLUGIN IN OUT [--program N|NAME] [--set NAME=VALUE ...] [--block N]\n"
     "         [--format float|pcm16|pcm24] [--plot FILE.png] [--small-plot FILE.png]\n"
     "         [--zoom-at SECONDS]",
     "IN (WAV, AIFF, FLAC, mono or stereo) through the plug-in into OUT (.wav, .aiff or .flac;\n"
     "      32-bit float unless --format says otherwise, FLAC 24-bit), at IN's sample rate;\n"
     "      --set takes a parameter's name and a value from 0 to 1, after the program;\n"
     "      --plot draws the waveforms, spectra and spectrogram of IN and OUT, --small-plot\n"
     "      a few milliseconds and the spectra; --zoom-at says where the milliseconds begin",
     host::runRender},
    {"demo-signal", "OUT [--seconds S] [--rate R]",
     "a stereo test signal (sweep, drums, chord; 6 s at 44100 Hz) to render", host::runDemoSignal},
    {"bank", "write TABLE OUT.fxb | show FILE.fxb",
     "write a VST 2 bank from its text table, or list a bank", host::runBank},
    {"editor", "PLUGIN [--scale S]",
     "the editor in a window, printing changes and edits until closed", host::runEditor},
    {"snapshot", "PLUGIN OUT.png [--program N|NAME] [--set NAME=VALUE ...] [--scale S]",
     "the editor's pixels as a PNG (needs an X display)", host::runSnapshot},
};

void printUsage(std::FILE* stream) {
    std::fputs("usage: crumbler-host COMMAND ARGS...\n\ncommands:\n", stream);
    for (const host::Command& command : kCommands)
        std::fprintf(stream, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
    std::fputs(
        "\nPLUGIN is a VST 2.4 plug-in's .so file, a VST3 bundle (NAME.vst3), a CLAP plug-in's\n"
        ".clap file, an LV2 plug-in's bundle folder or the URI of an installed LV2 plug-in\n"
        "(LV2_PATH). A file is a path: a bare name is the file in the current folder.\n"
        "Error boxes: unless CRUMBLER_ERROR_BOX is set, crumbler-host sets it to stderr,\n"
        "so that a plug-in that honours it writes its load errors to standard error\n"
        "instead of opening a box that waits for a click.\n"
        "--scale S: the host scales the editor by S (1.5, 2), as hosts that scale\n"
        "editors ask a plug-in that answers supportsViewDpiScaling; the plug-in's\n"
        "own setting (CRUMBLER_SCALE for Crumbler 2) goes before it.\n",
        stream);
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
    host::routeErrorBoxesToStandardError();
    for (const host::Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(host::Arguments(argv + 2, static_cast<std::size_t>(argc - 2)));
    }
    std::fprintf(stderr, "crumbler-host: unknown command '%s' (try --help)\n", argv[1]);
    return 2;
}

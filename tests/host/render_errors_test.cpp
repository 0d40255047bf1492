// crumbler-host render refuses what it cannot do well, in one clear line,
// and leaves the input and every other file as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/host/sound_files.h"

namespace {

using render_testing::contains;
using render_testing::runHost;
using render_testing::ScratchFolder;

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(HostRenderErrors, RefusesInOneLineAndTouchesNoFile) {
    ScratchFolder scratch;
    render_testing::writeAudio(scratch / "in.wav", render_testing::testSignal(2, 44100, 1000));
    render_testing::writeAudio(scratch / "three.wav", render_testing::testSignal(3, 44100, 100));
    std::ofstream(scratch / "text.wav") << "not audio\n";
    std::filesystem::create_hard_link(scratch / "in.wav", scratch / "hard.wav");
    std::filesystem::create_symlink(scratch / "in.wav", scratch / "soft.wav");
    const std::string original = contentsOf(scratch / "in.wav");
    const auto before = std::distance(std::filesystem::directory_iterator(scratch / ""), {});

    const std::string plugin = "render " CRUMBLER_PLUGIN_PATH " ";
    const std::string in = scratch.arg("in.wav") + " ";
    const std::string out = scratch.arg("out.wav");
    struct ErrorCase {
        std::string arguments;
        const char* message;
    };
    const ErrorCase cases[] = {
        {plugin + scratch.arg("missing.wav") + " " + out, "no such input file"},
        {plugin + scratch.arg("three.wav") + " " + out, "has 3 channels: only mono and stereo"},
        {plugin + scratch.arg("text.wav") + " " + out, "cannot read"},
        {plugin + in + scratch.arg("in.wav"), "is the input file"},
        {plugin + in + scratch.arg("./in.wav"), "is the input file"},
        {plugin + in + scratch.arg("hard.wav"), "is the input file"},
        {plugin + in + scratch.arg("soft.wav"), "is the input file"},
        {plugin + in + out + " --plot " + scratch.arg("in.wav"), "would replace the input"},
        {plugin + in + scratch.arg("out.mp3"), "cannot tell the output format"},
        {plugin + in + scratch.arg("none/out.wav"), "no folder"},
        {plugin + in + out + " --plot " + scratch.arg("none/plot.png"), "no folder"},
        {plugin + in + scratch.arg("out.flac") + " --format float", "FLAC holds no float"},
        {plugin + in + out + " --format pcm8", "choose float, pcm16 or pcm24"},
        {plugin + in + out + " --set Nope=0.5",
         "no parameter named 'Nope'; the plug-in has: Cutoff1"},
        {plugin + in + out + " --set Bits=1.5", "the value must be a number from 0 to 1"},
        {plugin + in + out + " --set Bits=0,5", "the value must be a number from 0 to 1"},
        {plugin + in + out + " --set Bits=nan", "the value must be a number from 0 to 1"},
        {plugin + in + out + " --set Bits", "--set takes NAME=VALUE"},
        {plugin + in + out + " --program 32", "no program 32: the plug-in has programs 0 to 31"},
        {plugin + in + out + " --program 'No such'", "no program named 'No such'"},
        {plugin + in + out + " --program Default9", "no program named 'Default9'"},
        {plugin + in + out + " --block 0", "--block 0: give a whole number of frames"},
        {plugin + in + out + " --block 12x", "--block 12x: give a whole number of frames"},
        {plugin + in + out + " --block", "--block needs a value"},
        {plugin + in + out + " --plot=", "--plot needs a value"},
        {plugin + in + out + " --small-plot " + scratch.arg("out.wav"),
         "would replace the input or the output"},
        {plugin + in + out + " --zoom-at=-1", "--zoom-at -1: give the seconds from the start"},
        {plugin + in + out + " --zoom-at soon", "--zoom-at soon: give the seconds from the start"},
        {plugin + in + out + " --bogus", "unknown option '--bogus'"},
        {plugin + in, "usage: crumbler-host render"},
        {"render /no/such/plugin.so " + in + out, "no such plug-in file"},
    };
    for (const ErrorCase& c : cases) {
        const auto run = runHost(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        const std::string lastLine =
            run.output.substr(run.output.rfind('\n', run.output.size() - 2) == std::string::npos
                                  ? 0
                                  : run.output.rfind('\n', run.output.size() - 2) + 1);
        EXPECT_TRUE(contains(lastLine, "crumbler-host render: ")) << c.arguments << "\n"
                                                                  << run.output;
        EXPECT_TRUE(contains(lastLine, c.message)) << c.arguments << "\n" << run.output;
    }
    EXPECT_EQ(contentsOf(scratch / "in.wav"), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch / ""), {}), before)
        << "no output or temporary file is left behind";
}

}  // namespace

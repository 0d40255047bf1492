// crumbler-host as a new user first meets it: a bare plug-in name is the file
// in the current folder, names are matched without regard to case, every
// output is checked before any work, and each refusal names the real file
// with the system's reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/host/sound_files.h"
#include "tests/support/installed_bank.h"
#include "tests/support/unprivileged.h"

namespace {

using render_testing::contains;
using render_testing::runHost;
using render_testing::ScratchFolder;

std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(std::filesystem::relative(entry.path(), folder).string());
    return names;
}

TEST(HostCommandLine, FirstStepsOfANewUser) {
    const testing_support::InstalledBank factory(CRUMBLER_FACTORY_BANK);
    ScratchFolder scratch;
    render_testing::writeAudio(scratch / "in.wav", render_testing::testSignal(2, 44100, 2000));
    // Folders named as files, so that only their being folders stops the host.
    std::filesystem::create_directory(scratch / "folder.wav");
    std::filesystem::create_directory(scratch / "folder.png");
    const std::string plugin = CRUMBLER_PLUGIN_PATH;
    const std::string pluginFolder = std::filesystem::path(plugin).parent_path().string();
    const std::string render = "render '" + plugin + "' " + scratch.arg("in.wav") + " ";
    const std::string out = scratch.arg("out.wav");

    struct Case {
        std::string arguments;
        std::string workingFolder;
        bool succeeds;
        std::string message;  // in what it printed; a refusal's in its last line
    };
    const Case cases[] = {
        {"info Crumbler2.so", pluginFolder, true, "effect      Crumbler2"},
        {render + out + " --program 'CLEAN slate'", "", true, "out.wav: 0.05 s"},
        {render + out + " --plot " + scratch.arg("folder.png"), "", false,
         "folder.png is a folder: give the name of a file"},
        {render + scratch.arg("folder.wav"), "", false,
         "folder.wav is a folder: give the name of a file"},
        {"render '" + plugin + "' " + scratch.arg("folder.wav") + " " + out, "", false,
         "folder.wav is a folder, not a sound file"},
        {"demo-signal " + scratch.arg("folder.wav"), "", false,
         "folder.wav is a folder: give the name of a file"},
        {"snapshot '" + plugin + "' " + scratch.arg("none/shot.png"), "", false,
         "no folder " + (scratch / "none").string() + " to write"},
        {"snapshot '" + plugin + "' " + scratch.arg("shot.png") + " --scale 0", "", false,
         "--scale 0: the scale must be a number above 0, such as 1.5 or 2"},
        {"editor '" + plugin + "' --scale 2x", "", false,
         "--scale 2x: the scale must be a number above 0, such as 1.5 or 2"},
        {"bank show nothere.fxb", (scratch / "").string(), false,
         "cannot read nothere.fxb: No such file or directory"},
        {"bank show " + scratch.arg("folder.wav"), "", false, "folder.wav is a folder, not a file"},
        {"bank write " + scratch.arg("table.txt") + " " + scratch.arg("out.fxb"), "", false,
         "cannot read " + (scratch / "table.txt").string() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        const auto before = filesIn(scratch / "");
        const auto run = runHost(c.arguments, c.workingFolder);
        EXPECT_EQ(run.status == 0, c.succeeds) << c.arguments << "\n" << run.output;
        const std::size_t lastBreak = run.output.rfind('\n', run.output.size() - 2);
        const std::string lastLine =
            run.output.substr(lastBreak == std::string::npos ? 0 : lastBreak + 1);
        EXPECT_TRUE(contains(c.succeeds ? run.output : lastLine, c.message)) << c.arguments << "\n"
                                                                             << run.output;
        if (!c.succeeds) {
            EXPECT_EQ(filesIn(scratch / ""), before) << c.arguments;
        }
        std::filesystem::remove(scratch / "out.wav");
    }
}

// As an ordinary user, since root may write anywhere. The user runs copies
// of the host and the plug-in in the scratch folder, which it can reach
// wherever the build is (a checkout in root's home is not).
TEST(HostCommandLine, AnUnwritableFolderIsNamedWithTheSystemsReason) {
    ScratchFolder scratch;
    render_testing::writeAudio(scratch / "in.wav", render_testing::testSignal(2, 44100, 100));
    std::filesystem::create_directory(scratch / "ro");
    std::filesystem::create_directory(scratch / "bin");
    std::filesystem::copy_file(CRUMBLER_HOST_PATH, scratch / "bin/crumbler-host");
    std::filesystem::copy_file(CRUMBLER_PLUGIN_PATH, scratch / "bin/Crumbler2.so");
    for (const char* file : {"", "bin", "bin/crumbler-host", "bin/Crumbler2.so"})
        ::chmod((scratch / file).c_str(), 0755);
    ::chmod((scratch / "ro").c_str(), 0555);
    ::chmod((scratch / "in.wav").c_str(), 0644);
    const std::string command = scratch.arg("bin/crumbler-host") + " render " +
                                scratch.arg("bin/Crumbler2.so") + " " + scratch.arg("in.wav") +
                                " " + scratch.arg("ro/out.wav") + " --plot " +
                                scratch.arg("plot.png");
    const auto verdict = testing_support::runAsOrdinaryUser([&] {
        const auto run = testing_support::runCommand(command);
        std::fputs(run.output.c_str(), stdout);
        const bool named =
            contains(run.output,
                     "cannot write " + (scratch / "ro/out.wav").string() + ": Permission denied");
        return run.status != 0 && named && !contains(run.output, ".part") ? 0 : 1;
    });
    if (!verdict) GTEST_SKIP() << "no ordinary user to run the host as";
    EXPECT_EQ(verdict->status, 0) << command << "\n" << verdict->output;
    EXPECT_EQ(filesIn(scratch / ""), (std::set<std::string>{"bin", "bin/Crumbler2.so",
                                                            "bin/crumbler-host", "in.wav", "ro"}))
        << "the plot is not written when the output cannot be";
}

}  // namespace

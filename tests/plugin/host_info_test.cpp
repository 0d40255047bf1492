// crumbler-host info as a person or a script runs it: on the built plug-in,
// on a third-party plug-in, and on files that are not plug-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/plugin/host_run.h"

namespace {

using testing_support::contains;
using testing_support::HostRun;
using testing_support::runHost;

TEST(HostInfo, DescribesTheBuiltPlugin) {
    const HostRun people = runHost("info " CRUMBLER_PLUGIN_PATH);
    ASSERT_EQ(people.status, 0) << people.output;
    for (const char* line :
         {"Crumbler2", "Quillmoor", "Crumbler 2.1", "vendor 2100, VST 2400", "'QMCR'", "effect (1)",
          "2 in, 2 out", "parameters  12", "IPolType", "programs    32"}) {
        EXPECT_TRUE(contains(people.output, line)) << line << "\n" << people.output;
    }
    const HostRun script = runHost("info --json " CRUMBLER_PLUGIN_PATH);
    ASSERT_EQ(script.status, 0) << script.output;
    for (const char* field : {"\"effect\": \"Crumbler2\"", "\"uniqueIdText\": \"QMCR\"",
                              "\"name\": \"FiltTyp1\", \"label\": \"\", \"display\": \"LP\"",
                              "\"inputs\": 2", "\"programs\": ["}) {
        EXPECT_TRUE(contains(script.output, field)) << field << "\n" << script.output;
    }
}

// The LV2 edition by its bundle folder: its own identity, the same
// parameters and programs, values shown as the port values or their labels.
TEST(HostInfo, DescribesTheBuiltLv2Bundle) {
    const HostRun people = runHost("info " CRUMBLER_LV2_BUNDLE_PATH);
    ASSERT_EQ(people.status, 0) << people.output;
    for (const char* line :
         {"format      LV2", "URI         https://quillmoor.com/plugins/crumbler2",
          "version     minor 2, micro 0", "editor      X11 UI", "2 in, 2 out", "parameters  12",
          "FiltTyp1  LP", "programs    32 (none current)"}) {
        EXPECT_TRUE(contains(people.output, line)) << line << "\n" << people.output;
    }
    const HostRun script = runHost("info --json " CRUMBLER_LV2_BUNDLE_PATH);
    ASSERT_EQ(script.status, 0) << script.output;
    for (const char* field : {"\"format\": \"LV2\"", "\"minorVersion\": 2",
                              "\"name\": \"IPolType\", \"label\": \"\", \"display\": \"Lin\""}) {
        EXPECT_TRUE(contains(script.output, field)) << field << "\n" << script.output;
    }
}

TEST(HostInfo, LoadsAThirdPartyPlugin) {
    const std::filesystem::path folder = "/usr/lib/vst";
    std::filesystem::path plugin;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".so") {
            plugin = entry.path();
            break;
        }
    }
    if (plugin.empty()) GTEST_SKIP() << "no VST 2.4 plug-in under /usr/lib/vst (dpf-plugins-vst)";
    const HostRun run = runHost("info --json '" + plugin.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "\"vstVersion\"")) << run.output;
}

TEST(HostInfo, OneLineErrors) {
    struct ErrorCase {
        std::string arguments;
        const char* message;
    };
    const ErrorCase cases[] = {
        {"info /no/such/plugin.so", "no such plug-in file: /no/such/plugin.so"},
        {"info " CRUMBLER_HOST_PATH, "cannot load"},
        {"info /usr/lib/x86_64-linux-gnu/libm.so.6", "exports neither VSTPluginMain nor main"},
        {"info " NULL_EFFECT_PLUGIN_PATH, "the plug-in returned no effect"},
        {"info /", "/ is a folder but no LV2 bundle: it has no manifest.ttl"},
        {"info urn:nobody:nothing", "no LV2 plug-in <urn:nobody:nothing> is installed"},
        {"info", "usage: crumbler-host info"},
        {"nonsense", "unknown command"},
    };
    for (const ErrorCase& c : cases) {
        if (c.arguments.find("libm.so.6") != std::string::npos &&
            !std::filesystem::exists("/usr/lib/x86_64-linux-gnu/libm.so.6"))
            continue;
        const HostRun run = runHost(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_TRUE(contains(run.output, c.message)) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
}

}  // namespace

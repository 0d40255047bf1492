// The configuration store on the registry's files as an ordinary user finds
// them: file rights, which bind on Linux only when the check runs as someone
// other than root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/box_recorder.h"
#include "tests/support/registry_files_hive.h"
#include "tests/support/unprivileged.h"
#include "tests/tools/config_store_cases.h"
#include "tools/plugin_tools.h"

namespace {

using namespace config_store_test;
using testing_support::BoxRecorder;
using testing_support::RegistryFilesHive;

// The key an installer leaves for every user: readable, not writable.
TEST(ConfigStore, AKeyReadableButNotWritableIsRead) {
    RegistryFilesHive hive;
    hive.writeValue(kKey, "path", std::string("/usr/share/crumbler\0", 20));
    for (auto folder = hive.keyFolder(kKey); folder != hive.folder().parent_path();
         folder = folder.parent_path())
        ::chmod(folder.c_str(), 0755);
    ::chmod((hive.keyFolder(kKey) / "path").c_str(), 0444);
    ::chmod(hive.keyFolder(kKey).c_str(), 0555);

    enum : int { kPathRead = 1, kValueRead = 2, kWriteRefused = 4, kBoxesRight = 8 };
    const auto outcome = testing_support::runAsOrdinaryUser([] {
        PluginTools tools;
        BoxRecorder recorder;
        int result = 0;
        char path[kPathBuffer] = {};
        if (tools.readInstallPath(path, kCaption, kKey, kIdentifier) &&
            std::strcmp(path, "/usr/share/crumbler\\") == 0)
            result |= kPathRead;
        char data[201] = {};
        if (tools.readRegistryValue(data, "path", kKey, nullptr)) result |= kValueRead;
        if (!tools.writeRegistryString("path", "/elsewhere", kKey, nullptr))
            result |= kWriteRefused;
        if (recorder.boxes == std::vector<ShownBox>{kWriteBox}) result |= kBoxesRight;
        return result;
    });
    if (!outcome) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(outcome->status, kPathRead | kValueRead | kWriteRefused | kBoxesRight)
        << outcome->output;
}

}  // namespace

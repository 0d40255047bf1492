/*
 * Checks how PluginTools reads and writes configuration values, against a TemporaryHive set up by
 * each test. Reading the install path shows a box on failure and appends a backslash; reading a
 * plain value does neither, and writing reports failure in a box of its own. A value may have at
 * most 200 bytes, its terminator included.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/box_recorder.h"
#include "tests/support/temporary_hive.h"
#include "tests/tools/config_store_cases.h"
#include "tools/plugin_tools.h"

namespace {

using namespace config_store_test;
using testing_support::BoxRecorder;
using testing_support::TemporaryHive;

// What is in the path buffer before the read: not zero, so that a read that
// writes too much or leaves a folder behind shows.
constexpr char kFill = 'Q';

struct InstallPathCase {
    // The text printed with a failed check, to tell the cases apart.
    const char* what;
    bool keyExists;
    std::optional<std::string> stored;  // the value's bytes; none when there is no value
    bool reads;
    std::string folder;  // what the buffer holds as a string afterwards
};

// The limit counts stored bytes, not characters: 199 characters and a NUL make 200 and are read,
// 200 and a NUL make 201 and are refused, while 200 without a NUL just fit. The backslash is added
// even after one already there.
TEST(ConfigStore, ReadInstallPathGivesTheFolderAndOneBackslash) {
    const std::string chars199(199, 'd');
    const std::string chars200(200, 'd');
    const InstallPathCase cases[] = {
        {"folder", true, std::string("C:\\Banks\0", 9), true, "C:\\Banks\\"},
        {"folder ending in a backslash", true, std::string("C:\\Banks\\\0", 10), true,
         "C:\\Banks\\\\"},
        {"empty string", true, std::string("\0", 1), true, "\\"},
        {"no bytes at all", true, std::string(), true, "\\"},
        {"199 characters and terminator", true, chars199 + '\0', true, chars199 + "\\"},
        {"200 characters and terminator", true, chars200 + '\0', false, ""},
        {"200 characters without terminator", true, chars200, true, chars200 + "\\"},
        {"NUL inside the value", true, std::string("/a\0junk\0", 8), true, "/a\\"},
        {"no value", true, std::nullopt, false, ""},
        {"no key", false, std::nullopt, false, ""},
    };
    for (const InstallPathCase& c : cases) {
        // A new hive for each case, so no key or value is left from the one before.
        TemporaryHive hive;
        if (c.keyExists) hive.makeKey(kKey);
        if (c.stored) hive.writeValue(kKey, "path", *c.stored);
        PluginTools tools;
        BoxRecorder recorder;
        char path[kPathBuffer];
        std::memset(path, kFill, sizeof path);

        EXPECT_EQ(tools.readInstallPath(path, kCaption, kKey, kIdentifier), c.reads) << c.what;
        // The fill holds no NUL, so the search is bounded in case the read never ended the string.
        // After a refused read the length must be 0.
        const std::size_t length = strnlen(path, sizeof path);
        EXPECT_EQ(std::string(path, length), c.folder) << c.what;
        // Nothing is written after the terminator.
        for (std::size_t i = length + 1; i < sizeof path; ++i)
            ASSERT_EQ(path[i], kFill) << c.what << ", byte " << i;
        EXPECT_EQ(recorder.boxes,
                  c.reads ? std::vector<ShownBox>{} : std::vector<ShownBox>{kRegistryBox})
            << c.what;
    }
}

TEST(ConfigStore, WriteRegistryStringStoresTextAndReportsFailureUnderItsOwnCaption) {
    TemporaryHive hive;
    hive.makeKey(kKey);
    PluginTools tools;
    BoxRecorder recorder;
    EXPECT_TRUE(tools.writeRegistryString("path", "/opt/banks", kKey, nullptr));
    EXPECT_TRUE(recorder.boxes.empty());
    char data[201] = {};
    EXPECT_TRUE(tools.readRegistryValue(data, "path", kKey, nullptr));
    // Ten characters and the NUL: a backslash added as for the install path would show at the
    // eleventh byte.
    EXPECT_EQ(std::string(data, 11), std::string("/opt/banks\0", 11)) << "nothing appended";

    // The key was never made, and writing does not create it.
    EXPECT_FALSE(tools.writeRegistryString("path", "/opt/banks", "SOFTWARE\\nobody", nullptr));
    EXPECT_EQ(recorder.boxes, std::vector<ShownBox>{kWriteBox});
}

TEST(ConfigStore, ReadRegistryValueFailsSilently) {
    TemporaryHive hive;
    // One byte over the limit of 200.
    hive.writeValue(kKey, "long", std::string(201, 'x'));
    PluginTools tools;
    BoxRecorder recorder;
    char data[256] = {};
    EXPECT_FALSE(tools.readRegistryValue(data, "path", "SOFTWARE\\nobody", nullptr));
    // The key is the one written above, but it has no value of this name.
    EXPECT_FALSE(tools.readRegistryValue(data, "path", kKey, nullptr));
    EXPECT_FALSE(tools.readRegistryValue(data, "long", kKey, nullptr));
    EXPECT_TRUE(recorder.boxes.empty());
}

}  // namespace

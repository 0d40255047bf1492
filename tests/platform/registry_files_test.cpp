#include "platform/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/registry_files_hive.h"
#include "tests/support/unprivileged.h"

namespace {

using platform::RegistryRights;
using platform::RegistryRoot;
using testing_support::RegistryFilesHive;

constexpr const char* kKey = "SOFTWARE\\quillmoor\\Crumbler2";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool opens(const char* keyPath, RegistryRights rights) {
    platform::RegistryKey* key =
        platform::openRegistryKey(RegistryRoot::localMachine, keyPath, rights);
    return platform::closeRegistryKey(key);
}

TEST(RegistryFiles, KeyPathsThatWouldLeaveTheHiveAreRefused) {
    RegistryFilesHive hive;
    hive.makeKey(kKey);
    // Targets that exist, so that only the check of the path can refuse them.
    std::filesystem::create_directories(hive.folder() / "outside");
    const char* paths[] = {
        "..\\..\\outside",
        "SOFTWARE\\..\\..\\..\\outside",
        "SOFTWARE\\quillmoor\\..\\quillmoor",
        "\\SOFTWARE",
        "SOFTWARE\\",
        "SOFTWARE\\\\quillmoor",
        ".",
        "SOFTWARE\\.\\quillmoor",
        "SOFTWARE/quillmoor",
        "/tmp",
        "",
    };
    for (const char* path : paths) {
        EXPECT_FALSE(opens(path, RegistryRights::read)) << path;
        EXPECT_FALSE(opens(path, RegistryRights::write)) << path;
    }
    EXPECT_TRUE(opens(kKey, RegistryRights::read));
}

TEST(RegistryFiles, ValueNamesThatWouldLeaveTheKeyAreRefused) {
    RegistryFilesHive hive;
    hive.writeValue("SOFTWARE", "secret", "leaked");
    hive.makeKey(kKey);
    platform::RegistryKey* key =
        platform::openRegistryKey(RegistryRoot::localMachine, kKey, RegistryRights::read);
    ASSERT_NE(key, nullptr);
    for (const char* name : {"../../secret", "..", ".", "", "..\\..\\secret", "/etc/passwd"}) {
        char data[64] = {};
        std::size_t size = 0;
        EXPECT_FALSE(platform::queryRegistryValue(key, name, data, sizeof data, &size)) << name;
        EXPECT_STREQ(data, "") << name;
    }
    platform::closeRegistryKey(key);

    key = platform::openRegistryKey(RegistryRoot::localMachine, kKey, RegistryRights::write);
    ASSERT_NE(key, nullptr);
    for (const char* name : {"../../planted", "..", ".", ""})
        EXPECT_FALSE(platform::setRegistryString(key, name, "x")) << name;
    platform::closeRegistryKey(key);
    EXPECT_FALSE(std::filesystem::exists(hive.machineHive() / "planted"));
}

TEST(RegistryFiles, ValueBytesAreReadExactlyUpToTheLimit) {
    RegistryFilesHive hive;
    const std::string exact("a\0b\xff", 4);
    hive.writeValue(kKey, "fits", exact);
    hive.writeValue(kKey, "toolong", "abcde");
    hive.writeValue(kKey, "empty", "");
    platform::RegistryKey* key =
        platform::openRegistryKey(RegistryRoot::localMachine, kKey, RegistryRights::read);
    ASSERT_NE(key, nullptr);

    char data[4] = {};
    std::size_t size = 99;
    ASSERT_TRUE(platform::queryRegistryValue(key, "fits", data, sizeof data, &size));
    EXPECT_EQ(std::string(data, size), exact);
    EXPECT_TRUE(platform::queryRegistryValue(key, "empty", data, sizeof data, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(platform::queryRegistryValue(key, "toolong", data, sizeof data, &size));
    EXPECT_FALSE(platform::queryRegistryValue(key, "missing", data, sizeof data, &size));
    platform::closeRegistryKey(key);
}

TEST(RegistryFiles, NamesMatchWithoutRegardToCase) {
    RegistryFilesHive hive;
    hive.writeValue(kKey, "Path", "C:\\Banks");
    platform::RegistryKey* key = platform::openRegistryKey(
        RegistryRoot::localMachine, "software\\QUILLMOOR\\crumbler2", RegistryRights::read);
    ASSERT_NE(key, nullptr);
    char data[16] = {};
    std::size_t size = 0;
    EXPECT_TRUE(platform::queryRegistryValue(key, "PATH", data, sizeof data, &size));
    EXPECT_EQ(std::string(data, size), "C:\\Banks");
    platform::closeRegistryKey(key);
}

TEST(RegistryFiles, StringValuesAreStoredWithTheirTerminator) {
    RegistryFilesHive hive;
    hive.writeValue(kKey, "path", "a much longer old value");
    platform::RegistryKey* key =
        platform::openRegistryKey(RegistryRoot::localMachine, kKey, RegistryRights::write);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(platform::setRegistryString(key, "path", "/opt/banks"));
    EXPECT_TRUE(platform::setRegistryString(key, "fresh", ""));
    char data[32] = {};
    std::size_t size = 0;
    EXPECT_FALSE(platform::queryRegistryValue(key, "path", data, sizeof data, &size))
        << "a key opened for writing is not read through";
    platform::closeRegistryKey(key);
    EXPECT_EQ(readFile(hive.keyFolder(kKey) / "path"), std::string("/opt/banks\0", 11));
    EXPECT_EQ(readFile(hive.keyFolder(kKey) / "fresh"), std::string("\0", 1));
}

TEST(RegistryFiles, AKeyThatIsAFileOrMissingDoesNotOpen) {
    RegistryFilesHive hive;
    hive.writeValue("SOFTWARE", "quillmoor", "not a folder");
    EXPECT_FALSE(opens(kKey, RegistryRights::read));
    EXPECT_FALSE(opens("SOFTWARE\\quillmoor", RegistryRights::read));
    EXPECT_FALSE(opens("SOFTWARE\\nobody", RegistryRights::read));
    EXPECT_FALSE(platform::closeRegistryKey(nullptr));
}

TEST(RegistryFiles, TheHiveFollowsHomeWhenNoConfigFolderIsSet) {
    RegistryFilesHive home;
    const std::string oldHome = ::getenv("HOME") != nullptr ? ::getenv("HOME") : "";
    ::setenv("HOME", home.folder().c_str(), 1);
    std::filesystem::create_directories(home.folder() / ".config/registry/HKEY_LOCAL_MACHINE" /
                                        "SOFTWARE");
    // Unset, empty and relative all fall back to $HOME/.config.
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(opens("SOFTWARE", RegistryRights::read)) << "unset";
    for (const char* config : {"", "relative/config"}) {
        ::setenv("XDG_CONFIG_HOME", config, 1);
        EXPECT_TRUE(opens("SOFTWARE", RegistryRights::read)) << config;
    }
    ::setenv("HOME", oldHome.c_str(), 1);
}

TEST(RegistryFiles, RightsFollowWhatTheKeyFolderAllows) {
    RegistryFilesHive hive;
    hive.writeValue(kKey, "path", "/banks");
    // An ordinary user must reach the key but may not change it.
    for (auto folder = hive.keyFolder(kKey); folder != hive.folder().parent_path();
         folder = folder.parent_path())
        ::chmod(folder.c_str(), 0755);
    ::chmod(hive.keyFolder(kKey).c_str(), 0555);

    const auto outcome = testing_support::runAsOrdinaryUser([] {
        const int readable = opens(kKey, RegistryRights::read) ? 1 : 0;
        const int writable = opens(kKey, RegistryRights::write) ? 2 : 0;
        return readable | writable;
    });
    if (!outcome) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(outcome->status, 1) << "readable and not writable\n" << outcome->output;
}

}  // namespace

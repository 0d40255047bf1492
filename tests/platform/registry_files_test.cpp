#include "platform/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/posix/registry_files.h"
#include "tests/support/registry_files_hive.h"
#include "tests/support/unprivileged.h"

namespace {

using platform::RegistryRights;
using platform::RegistryRoot;
using testing_support::RegistryFilesHive;
using Scope = testing_support::RegistryFilesHive::Scope;

constexpr const char* kKey = "SOFTWARE\\quillmoor\\Crumbler2";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The value's bytes as a reader of up to 16 bytes gets them; none when the
// key does not open or the value cannot be read.
std::optional<std::string> readValue(const char* keyPath, const char* name) {
    platform::RegistryKey* key =
        platform::openRegistryKey(RegistryRoot::localMachine, keyPath, RegistryRights::read);
    if (key == nullptr) return std::nullopt;
    char data[16] = {};
    std::size_t size = 0;
    const bool read = platform::queryRegistryValue(key, name, data, sizeof data, &size);
    platform::closeRegistryKey(key);
    if (!read) return std::nullopt;
    return std::string(data, size);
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

struct LayeredCase {
    const char* what;
    bool userKey;
    std::optional<std::string> user;     // the user's value; none when absent
    std::optional<std::string> machine;  // the machine-wide value; none when absent
    std::optional<std::string> read;     // what a reader gets; none when it fails
};

TEST(RegistryFiles, TheMachineHiveIsReadAfterTheUsersOwn) {
    const std::string tooLong(17, 'x');
    const LayeredCase cases[] = {
        {"the machine's alone", false, std::nullopt, "/m", "/m"},
        {"the user's key without the value", true, std::nullopt, "/m", "/m"},
        {"both: the user's wins", true, "/u", "/m", "/u"},
        {"a broken value of the user's is not hidden", true, tooLong, "/m", std::nullopt},
        {"a broken value of the machine's", false, std::nullopt, tooLong, std::nullopt},
        {"neither", false, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const LayeredCase& c : cases) {
        RegistryFilesHive user;
        RegistryFilesHive machine(Scope::machine);
        if (c.userKey) user.makeKey(kKey);
        if (c.user) user.writeValue(kKey, "path", *c.user);
        if (c.machine) machine.writeValue(kKey, "path", *c.machine);
        EXPECT_EQ(readValue(kKey, "path"), c.read) << c.what;
    }
}

TEST(RegistryFiles, WritingChangesTheUsersHiveAlone) {
    RegistryFilesHive user;
    RegistryFilesHive machine(Scope::machine);
    machine.writeValue(kKey, "path", "/m");
    EXPECT_FALSE(opens(kKey, RegistryRights::write)) << "only the machine has the key";

    user.makeKey(kKey);
    platform::RegistryKey* key =
        platform::openRegistryKey(RegistryRoot::localMachine, kKey, RegistryRights::write);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(platform::setRegistryString(key, "path", "/u"));
    platform::closeRegistryKey(key);
    EXPECT_EQ(readFile(user.keyFolder(kKey) / "path"), std::string("/u\0", 3));
    EXPECT_EQ(readFile(machine.keyFolder(kKey) / "path"), "/m");
}

TEST(RegistryFiles, TheMachineHivesFollowTheConfigurationFoldersInOrder) {
    RegistryFilesHive relative(Scope::machine);
    RegistryFilesHive first(Scope::machine);
    RegistryFilesHive second(Scope::machine);
    // Relative and missing entries are passed over, as the XDG rules say.
    relative.writeValue(kKey, "path", "/relative");
    const std::string folders = std::filesystem::relative(relative.folder()).string() +
                                ":/nonexistent/crumbler:" + first.folder().string() +
                                "::" + second.folder().string();
    ::setenv("XDG_CONFIG_DIRS", folders.c_str(), 1);
    second.writeValue(kKey, "path", "/second");
    EXPECT_EQ(readValue(kKey, "path"), "/second");
    first.writeValue(kKey, "path", "/first");
    EXPECT_EQ(readValue(kKey, "path"), "/first");

    // With no home at all, as for a service, the machine's hive still serves.
    const std::string oldHome = ::getenv("HOME") != nullptr ? ::getenv("HOME") : "";
    const std::string oldConfig =
        ::getenv("XDG_CONFIG_HOME") != nullptr ? ::getenv("XDG_CONFIG_HOME") : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(readValue(kKey, "path"), "/first");
    EXPECT_FALSE(opens(kKey, RegistryRights::write));
    ::setenv("HOME", oldHome.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
}

TEST(RegistryFiles, TheValueFileNamedForPeopleIsTheOneRead) {
    RegistryFilesHive user;
    RegistryFilesHive machine(Scope::machine);
    const std::string userFile = (user.keyFolder(kKey) / "path").string();
    const std::string machineFile = (machine.keyFolder(kKey) / "path").string();
    EXPECT_EQ(platform::registryValueFile(kKey, "path"), userFile) << "none: where it would go";
    machine.writeValue(kKey, "path", "/m");
    EXPECT_EQ(platform::registryValueFile(kKey, "path"), machineFile);
    user.writeValue(kKey, "path", "/u");
    EXPECT_EQ(platform::registryValueFile(kKey, "path"), userFile);
}

}  // namespace

// A registry of the test's own while the object lives, empty at first, so
// that no test reads or writes the machine's or another test's values. The
// code under test reaches it through its usual registry calls, in this
// process: on Windows HKEY_LOCAL_MACHINE stands for a fresh key of the
// test's own; elsewhere the registry's files move to a fresh folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace testing_support {

class TemporaryHive {
public:
    TemporaryHive();
    ~TemporaryHive();
    TemporaryHive(const TemporaryHive&) = delete;
    TemporaryHive& operator=(const TemporaryHive&) = delete;

    // Makes the key, and any key above it, given the Windows way:
    // "SOFTWARE\\maker\\product".
    void makeKey(std::string_view keyPath) const;
    // Stores bytes exactly, as a value of any type is read back.
    void writeValue(std::string_view keyPath, const std::string& name,
                    std::string_view bytes) const;

private:
    struct Storage;
    std::unique_ptr<Storage> storage;
};

}  // namespace testing_support

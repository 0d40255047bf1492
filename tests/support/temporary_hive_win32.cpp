#include "tests/support/temporary_hive.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "tests/support/redirected_machine_key.h"

namespace testing_support {

namespace {

// The key, made with any key above it when missing; the caller closes it.
HKEY createKey(std::string_view keyPath) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, std::string(keyPath).c_str(), 0, nullptr, 0, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot make the key " + std::string(keyPath));
    return key;
}

}  // namespace

struct TemporaryHive::Storage {
    RedirectedMachineKey machine;
};

TemporaryHive::TemporaryHive() : storage(std::make_unique<Storage>()) {}

TemporaryHive::~TemporaryHive() = default;

void TemporaryHive::makeKey(std::string_view keyPath) const { RegCloseKey(createKey(keyPath)); }

// As binary data, which the registry hands back byte for byte; a string
// value would be converted on the way in and out.
void TemporaryHive::writeValue(std::string_view keyPath, const std::string& name,
                               std::string_view bytes) const {
    HKEY key = createKey(keyPath);
    const LONG stored = RegSetValueExA(key, name.c_str(), 0, REG_BINARY,
                                       reinterpret_cast<const BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    if (stored != ERROR_SUCCESS) throw std::runtime_error("cannot store the value " + name);
}

}  // namespace testing_support

#include "tests/support/redirected_machine_key.h"

#include <windows.h>

#include <stdexcept>

namespace testing_support {

namespace {

// Below HKEY_CURRENT_USER, which an ordinary user may write and which 32-bit
// and 64-bit processes see alike.
constexpr const char* kFreshKeys = "Software\\Crumbler test registries";

// What HKEY_LOCAL_MACHINE stands for in this process now; null for itself.
HKEY standingFor = nullptr;

bool redirect(HKEY key) {
    if (RegOverridePredefKey(HKEY_LOCAL_MACHINE, key) != ERROR_SUCCESS) return false;
    standingFor = key;
    return true;
}

}  // namespace

RedirectedMachineKey::RedirectedMachineKey(Target target) : previous(standingFor) {
    if (target == Target::freshKey) {
        static int made = 0;
        name = std::string(kFreshKeys) + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(++made);
        HKEY created = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &created, nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("cannot make the registry key HKEY_CURRENT_USER\\" + name);
        key = created;
    }
    if (!redirect(static_cast<HKEY>(key))) {
        if (key != nullptr) RegCloseKey(static_cast<HKEY>(key));
        throw std::runtime_error("cannot redirect HKEY_LOCAL_MACHINE");
    }
}

RedirectedMachineKey::~RedirectedMachineKey() {
    redirect(static_cast<HKEY>(previous));
    if (key == nullptr) return;
    RegCloseKey(static_cast<HKEY>(key));
    RegDeleteTreeA(HKEY_CURRENT_USER, name.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, name.c_str());
}

}  // namespace testing_support

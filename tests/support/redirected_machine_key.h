// Windows: HKEY_LOCAL_MACHINE redirected, for this process, while the object
// lives (RegOverridePredefKey). Every registry call of the process, the
// plug-in's included, then reaches the key it stands for instead; what stood
// for it before comes back afterwards, so redirections nest.
#pragma once

#include <string>

namespace testing_support {

class RedirectedMachineKey {
public:
    enum class Target {
        freshKey,        // an empty key of the test's own, deleted afterwards
        machinesOwnKey,  // the real one, for a test of what an installer left
    };

    explicit RedirectedMachineKey(Target target = Target::freshKey);
    ~RedirectedMachineKey();
    RedirectedMachineKey(const RedirectedMachineKey&) = delete;
    RedirectedMachineKey& operator=(const RedirectedMachineKey&) = delete;

private:
    void* key = nullptr;       // HKEY; null for the machine's own
    void* previous = nullptr;  // what HKEY_LOCAL_MACHINE stood for before
    std::string name;          // of the fresh key, below HKEY_CURRENT_USER
};

}  // namespace testing_support

// What every object that implements interfaces needs, on both sides of the
// interface (the plug-in's parts, the host's stream, frame and messages): a
// reference count and the lookup that queryInterface answers with.
#pragma once

#include <atomic>
#include <initializer_list>

#include "vst3/abi/vst3_base.h"

namespace vst3 {

// One interface an object offers: its identifier and the object seen as it.
struct Offered {
    const Uid& iid;
    FUnknown* object;
};

// queryInterface's answer: the first of offered whose identifier is iid,
// with one reference more, or kNoInterface and null.
inline TResult lookUpInterface(const char* iid, void** obj,
                               std::initializer_list<Offered> offered) {
    if (obj == nullptr) return kInvalidArgument;
    for (const Offered& candidate : offered) {
        if (!sameUid(iid, candidate.iid)) continue;
        candidate.object->addRef();
        *obj = candidate.object;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

// [any] A count that starts at one, the creator's reference.
class ReferenceCount {
public:
    UInt32 add() { return count.fetch_add(1, std::memory_order_relaxed) + 1; }
    // The count after this release: 0 means the object goes.
    UInt32 drop() { return count.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<UInt32> count{1};
};

}  // namespace vst3

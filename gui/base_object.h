// Reference counting of toolkit objects: an object starts with one
// reference, remember adds one, forget drops one and deletes the object with
// the last. Toolkit objects live on the editor thread only, so the count is
// a plain integer.
#pragma once

#include <atomic>

namespace gui {

class CBaseObject {
public:
    CBaseObject() { liveCount.fetch_add(1, std::memory_order_relaxed); }
    virtual ~CBaseObject() { liveCount.fetch_sub(1, std::memory_order_relaxed); }
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    void remember() { ++references; }
    void forget() {
        if (--references == 0) delete this;
    }
    int getNbReference() const { return references; }

    // Toolkit objects alive in the process: a leak shows as a count that
    // does not come back after an editor closes.
    static int liveObjects() { return liveCount.load(std::memory_order_relaxed); }

private:
    int references = 1;
    static inline std::atomic<int> liveCount{0};
};

}  // namespace gui

// What the editor did, on its way to the host: gesture begin, value and
// gesture end of parameters, queued on the main thread and sent as output
// events by the next process or flush, on whichever thread that runs. One
// writer and one reader at a time (process and flush never overlap), so a
// ring of fixed size with two atomic positions serves without a lock.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace clap_edition {

struct EditorChange {
    enum class Kind : std::uint8_t { begin, value, end };
    Kind kind;
    int index;
    float value;  // stored (normalized); only for Kind::value
};

class GestureQueue {
public:
    // [main] False, and the change is lost, when the ring is full: the host
    // has neither processed nor flushed for a long time.
    bool push(const EditorChange& change) {
        const std::uint32_t at = writePosition.load(std::memory_order_relaxed);
        if (at - readPosition.load(std::memory_order_acquire) == kCapacity) return false;
        changes[at % kCapacity] = change;
        writePosition.store(at + 1, std::memory_order_release);
        return true;
    }

    // [audio] or [main], never both at once. False when empty.
    bool pop(EditorChange& change) {
        const std::uint32_t at = readPosition.load(std::memory_order_relaxed);
        if (at == writePosition.load(std::memory_order_acquire)) return false;
        change = changes[at % kCapacity];
        readPosition.store(at + 1, std::memory_order_release);
        return true;
    }

private:
    // Far more than a drag makes between two blocks.
    static constexpr std::uint32_t kCapacity = 1024;
    std::array<EditorChange, kCapacity> changes{};
    std::atomic<std::uint32_t> writePosition{0};
    std::atomic<std::uint32_t> readPosition{0};
};

}  // namespace clap_edition

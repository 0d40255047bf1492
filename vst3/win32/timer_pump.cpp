// The Win32 pump: a timer of the editor thread's message loop, which the
// host runs; window input reaches the editor's window procedure through the
// same loop on its own.
#include <windows.h>

#include <cstddef>

#include "vst3/view_pump.h"

namespace crumbler_vst3 {

const char* const kViewPlatformType = vst3::kPlatformTypeHWND;

namespace {

constexpr UINT kTickMilliseconds = 30;

// The pumps running on the editor thread, by timer: a thread timer's
// procedure learns only its timer's number.
struct Running {
    UINT_PTR timer;
    void (*idle)(void*);
    void* context;
};
constexpr std::size_t kMostPumps = 64;
Running running[kMostPumps] = {};

void CALLBACK onTick(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    for (const Running& pump : running)
        if (pump.timer == timer && pump.idle != nullptr) pump.idle(pump.context);
}

class TimerPump final : public ViewPump {
public:
    explicit TimerPump(Running& entry) : slot(entry) {}
    ~TimerPump() override {
        KillTimer(nullptr, slot.timer);
        slot = {};
    }
    // Window input comes through the message loop.
    void follow(int /*descriptor*/) override {}

private:
    Running& slot;
};

}  // namespace

std::unique_ptr<ViewPump> startPump(vst3::IPlugFrame* /*frame*/, int /*descriptor*/,
                                    void (*idle)(void*), void* context) {
    for (Running& slot : running) {
        if (slot.timer != 0) continue;
        const UINT_PTR timer = SetTimer(nullptr, 0, kTickMilliseconds, &onTick);
        if (timer == 0) return nullptr;
        slot = {timer, idle, context};
        return std::make_unique<TimerPump>(slot);
    }
    return nullptr;
}

}  // namespace crumbler_vst3

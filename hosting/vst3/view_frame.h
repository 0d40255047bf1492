// The host's side of a plug-in's view: the frame that hears its resize
// requests and, as Linux hosts give it, the run loop that calls the view's
// handlers back when a file descriptor is readable and at timer ticks. The
// run loop turns once per pump(), from the host's own loop (the editor
// window's idle); nothing runs on a thread of its own.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "vst3/abi/vst3_object.h"
#include "vst3/abi/vst3_view.h"

namespace host {

class ViewFrame final : public vst3::IPlugFrame, public vst3::linux_view::IRunLoop {
public:
    // resized hears each size the view asks for, and answers whether the
    // host takes it.
    explicit ViewFrame(std::function<bool(vst3::IPlugView*, const vst3::ViewRect&)> resized);

    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override;

    // IPlugFrame
    vst3::TResult VST3_CALL resizeView(vst3::IPlugView* view, vst3::ViewRect* newSize) override;

    // IRunLoop
    vst3::TResult VST3_CALL registerEventHandler(vst3::linux_view::IEventHandler* handler,
                                                 vst3::linux_view::FileDescriptor fd) override;
    vst3::TResult VST3_CALL
    unregisterEventHandler(vst3::linux_view::IEventHandler* handler) override;
    vst3::TResult VST3_CALL registerTimer(vst3::linux_view::ITimerHandler* handler,
                                          vst3::linux_view::TimerInterval milliseconds) override;
    vst3::TResult VST3_CALL unregisterTimer(vst3::linux_view::ITimerHandler* handler) override;

    // [editor] Calls the handlers whose descriptor is readable, then the
    // timers that are due.
    void pump();
    std::size_t eventHandlers() const { return watched.size(); }
    std::size_t timers() const { return ticking.size(); }

private:
    ~ViewFrame();
    using Clock = std::chrono::steady_clock;
    struct Watched {
        vst3::linux_view::IEventHandler* handler;
        int fd;
    };
    struct Ticking {
        vst3::linux_view::ITimerHandler* handler;
        Clock::duration interval;
        Clock::time_point due;
    };

    vst3::ReferenceCount references;
    std::function<bool(vst3::IPlugView*, const vst3::ViewRect&)> resized;
    std::vector<Watched> watched;
    std::vector<Ticking> ticking;
};

// Whether fd has something to read now, without waiting; false where the
// system has no such descriptors. One source per system.
bool descriptorReadable(int fd);

}  // namespace host

// What keeps an open view's editor going between the host's calls: its
// window's events handled and the values stored since shown. A VST3 host
// gives a view no idle calls; each window system has its own way, one
// source per system, picked by the build:
//   X11    the host's run loop (IRunLoop, asked of the view's frame): a
//          timer, and a handler for the editor's X connection, no thread
//          of our own (x11/run_loop_pump.cpp);
//   Win32  a timer of the editor thread's message loop (win32/timer_pump.cpp).
#pragma once

#include <memory>

#include "vst3/abi/vst3_view.h"

namespace crumbler_vst3 {

// The platform type this build's views attach to.
extern const char* const kViewPlatformType;

class ViewPump {
public:
    // [UI] Stops: no call comes after.
    virtual ~ViewPump() = default;
    // [UI] The editor's window events come on descriptor from now on (a new
    // window, at another scale); -1 where the window system has none.
    virtual void follow(int descriptor) = 0;
};

// [UI] Calls idle(context) on the UI thread from now on, at timer ticks and
// when window events arrive on descriptor; null, and no calls, when the
// host's frame gives no way.
std::unique_ptr<ViewPump> startPump(vst3::IPlugFrame* frame, int descriptor, void (*idle)(void*),
                                    void* context);

}  // namespace crumbler_vst3
